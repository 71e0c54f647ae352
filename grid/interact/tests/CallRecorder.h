// What a recording stand-in was asked to do: each call kept as its name and
// its whole-number arguments, such as "RepaintCell 1,0".
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TCallRecorder {
public:
    std::vector<std::string> Calls;

    // The calls recorded since the last time they were taken.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(Calls);
        return taken;
    }

    void Record(const std::string& Name, std::initializer_list<int> Args = {})
    {
        std::string call = Name;
        const char* separator = " ";
        for (int a : Args) {
            call += separator + std::to_string(a);
            separator = ",";
        }
        Calls.push_back(call);
    }
    template <typename... A>
    void Record(const std::string& Name, A... Args)
    {
        Record(Name, {static_cast<int>(Args)...});
    }
};
