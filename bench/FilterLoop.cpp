// The limit a grid client's filter is measured against, as a program of its
// own: FilterLoop ROWS [third] makes the client's number texts, then parses each and
// lists the rows in the client's range. It writes the time the loop took and
// the rows it kept to its output.
#include "FilterClientTexts.h"

#include <charconv>
#include <cstdio>

int main(int argc, char** argv)
{
    int rows = 0;
    bench::TClientMix mix = bench::TClientMix::FewKept;
    if (!bench::ClientArguments(argc, argv, rows, mix)) {
        std::fprintf(stderr, "usage: FilterLoop ROWS [third]\n");
        return 2;
    }
    const std::vector<std::string> texts = bench::ClientNumberTexts(rows, mix);

    const bench::TStepTimer timer;
    std::vector<int> kept;
    for (std::size_t r = 0; r < texts.size(); ++r) {
        double value = 0;
        const std::string& text = texts[r];
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc() && value > bench::ClientLow &&
            value < bench::ClientHigh)
            kept.push_back(static_cast<int>(r));
    }
    timer.Report(static_cast<long>(kept.size()));
    return 0;
}
