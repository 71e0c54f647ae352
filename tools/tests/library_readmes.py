#!/usr/bin/env python3
"""Each library's README names files and code: every file it names in backticks
exists in the library, and every class or member it names is in the library's
sources, so a README that has gone stale fails the tests."""
import fnmatch, os, re, sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
root = os.path.abspath(root)
failures = []
for folder in sorted(os.listdir(root)):
    readme = os.path.join(root, folder, 'README.md')
    if not os.path.isfile(readme) or folder in ('build',):
        continue
    base = os.path.join(root, folder)
    names, sources = set(), []
    for d, dirs, files in os.walk(base):
        for f in files:
            names.add(f)
            if f.endswith(('.h', '.cpp')):
                sources.append(open(os.path.join(d, f), encoding='utf-8', errors='replace').read())
    text = '\n'.join(sources)
    for token in re.findall(r'`([^`\n]+)`', open(readme, encoding='utf-8').read()):
        # "a/B.h/.cpp" names both files; "Grid*Access.h" every file of that shape.
        token = re.sub(r'(\w+)\.h/\.cpp', r'\1.h \1.cpp', token)
        for path in re.findall(r'[\w./*]+\.(?:h|cpp)\b', token):
            if not (os.path.exists(os.path.join(base, path)) or os.path.exists(os.path.join(root, path))
                    or fnmatch.filter(names, os.path.basename(path))):
                failures.append(f'{folder}/README.md names {path}, which is not there')
        for ident in re.findall(r'\b(T[A-Z]\w+(?:::\w+)?)\b', token):
            words = ident.split('::')
            if not all(re.search(r'\b' + re.escape(w) + r'\b', text) for w in words):
                failures.append(f'{folder}/README.md names {ident}, which the sources do not')
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
