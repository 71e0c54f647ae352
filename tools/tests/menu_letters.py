#!/usr/bin/env python3
"""Checks that no menu of a program gives one access letter ("&x" in a caption) to two items:
the menu takes the first item with the letter, and the other cannot be reached by it.

Usage: menu_letters.py SOURCE... (the files that build one program's menus)

An item's menu is read from the code that makes it:
- a caption passed to a helper that takes the menu: AddItem(*edit, -1, "&Undo", ...) or
  b.Add(view, "&Road Map", ...), the menu being the argument nearest before the caption
  that is not a number;
- a caption passed to a lambda that adds its item to one menu (sheetCommand("&Add sheet"))
  whose body holds sheetMenu->Add(item) or menu->Items()->Add(NewItem(Caption, ...));
- item->SetCaption("&Show") where the item is added by someMenu->Add(item), or to the menu
  bar (or a popup menu) by menu->Items()->Add(item).
Menus are named by their variable, case aside and without a trailing "menu", so that
"fileMenu", "file" and "File" of the files of one program are one menu; one caption made in
two files for one menu ("&File" by two helpers, of which the program calls one) is one item.
"""
import re
import sys
from collections import defaultdict

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
LAMBDA = re.compile(r'\b(\w+)\s*=\s*\[[^\]]*\]\s*\(')
ADDED_TO = r'([\w.\->()*]+?)\s*(?:->|\.)\s*(?:Add|Insert)\(\s*(?:[^,()]+,\s*)?\*?{}\s*\)'
ADDS_NEW_ITEM = re.compile(r'([\w.\->()*]+?)\s*(?:->|\.)\s*(?:Add|Insert)\([^;]*\bNewItem\(')


def access_letter(caption):
    """The letter after a single "&", or None when the caption marks none."""
    i = 0
    while i < len(caption) - 1:
        if caption[i] == '&':
            if caption[i + 1] == '&':
                i += 2
                continue
            return caption[i + 1].lower() if caption[i + 1].isalnum() else None
        i += 1
    return None


def menu_name(expression):
    """The menu an expression names: its last identifier, the one before Items() for the items of
    a menu bar or a popup menu (Form.Menu()->Items(): "menu")."""
    expression = expression.strip().lstrip('*&')
    if expression.endswith('Items()'):
        expression = expression[: -len('Items()')].rstrip('.->')
    names = re.findall(r'\w+', expression)
    if not names:
        return None
    name = names[-1].lower()
    return name[:-4] if name.endswith('menu') and len(name) > 4 else name


def enclosing_call(text, at):
    """The callee before the innermost open bracket around position at, and the arguments
    before at (split at the commas of that bracket's own level)."""
    depth = 0
    i = at - 1
    while i >= 0:
        c = text[i]
        if c in ')]}':
            depth += 1
        elif c in '([{':
            if depth == 0:
                break
            depth -= 1
        elif c == ';' and depth == 0:
            return None, []
        i -= 1
    if i < 0 or text[i] != '(':
        return None, []
    callee = re.search(r'([\w.\->]*)\s*$', text[:i]).group(1)
    args, level, start = [], 0, i + 1
    for j in range(i + 1, at):
        c = text[j]
        if c in '([{':
            level += 1
        elif c in ')]}':
            level -= 1
        elif c == ',' and level == 0:
            args.append(text[start:j])
            start = j + 1
    return callee, args


def lambda_menus(text):
    """For each lambda that adds its item to one menu: its name and that menu."""
    menus = {}
    for match in LAMBDA.finditer(text):
        body = text[match.end():match.end() + 1500]
        added = re.search(ADDED_TO.format('item'), body) or ADDS_NEW_ITEM.search(body)
        if added:
            menus[match.group(1)] = menu_name(added.group(1))
    return menus


def item_menu(text, item):
    added = re.search(ADDED_TO.format(re.escape(item)), text)
    return menu_name(added.group(1)) if added else None


def captions(text):
    """(menu, caption, line) of each caption with an access letter the code gives a menu item."""
    lambdas = lambda_menus(text)
    for match in LITERAL.finditer(text):
        caption = match.group(1)
        if access_letter(caption) is None:
            continue
        callee, args = enclosing_call(text, match.start())
        if not callee:
            continue
        menu = None
        short = re.split(r'->|\.', callee)[-1]
        if short == 'SetCaption' and not args:
            owner = callee[: -len('SetCaption')].rstrip('.->')
            menu = item_menu(text, owner) if owner else None
        elif short in lambdas and not args:
            menu = lambdas[short]
        else:
            for arg in reversed(args):
                if not re.fullmatch(r'\s*-?\d+\s*', arg):
                    menu = menu_name(arg)
                    break
        if menu:
            yield menu, caption, text.count('\n', 0, match.start()) + 1


def main(files):
    by_menu = defaultdict(lambda: defaultdict(dict))
    for name in files:
        with open(name, encoding='utf-8') as source:
            for menu, caption, line in captions(source.read()):
                by_menu[menu][access_letter(caption)].setdefault(caption, f'"{caption}" ({name}:{line})')
    clashes = [(menu, letter, items) for menu, letters in sorted(by_menu.items())
               for letter, items in sorted(letters.items()) if len(items) > 1]
    for menu, letter, items in clashes:
        print(f'{menu}: the letter {letter.upper()} is given to ' + ' and '.join(items.values()))
    if not by_menu:
        print('no menu item found in ' + ', '.join(files))
        return 1
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]) if len(sys.argv) > 1 else 2)
