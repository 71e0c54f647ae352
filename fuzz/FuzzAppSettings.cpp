// Fuzzes the application's settings file: reading its keys, filling the
// missing ones, the check of what the next start could use, and what a start takes of it.
#include "app/SettingsStore.h"
#include "fuzz/ScratchFile.h"
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratch(ScratchFile(), InputText(data, size));
    TSettingsStore store;
    try {
        app::ReadSettingsFile(ScratchFile(), store);
        app::FillMissingSettings(store, app::ResetDefaults("/opt/vistra/"));
        (void)app::SettingsProblem(store);
        (void)app::TakeUsableSettings(store, app::ResetDefaults("/opt/vistra/"));
    } catch (const Exception&) {
    }
    return 0;
}
