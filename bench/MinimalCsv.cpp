// The minimal CSV program as a process of its own: MinimalCsv IN OUT reads IN
// and writes its cells back to OUT, for the whole-process comparisons.
#include "MinimalCsv.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: MinimalCsv IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary);
    out << minimal::Write(minimal::Parse(text.str()));
    return in && out ? 0 : 1;
}
