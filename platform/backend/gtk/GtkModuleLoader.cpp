// Loads the GTK backend module on the first call: beside the program, else where
// the build put it. The module stays loaded to the end (the toolkit cannot be
// unloaded).
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/backend/Backends.h"
#include "platform/rtl/Exceptions.h"

namespace backend {
namespace {

using TCreateGtkBackend = ui::TBackend* (*)();

std::string ModuleBesideProgram()
{
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    return unknown ? std::string() : (program.parent_path() / VISTRA_GTK_MODULE_NAME).string();
}

TCreateGtkBackend LoadModule()
{
    std::string problems;
    for (const std::string& file : {ModuleBesideProgram(), std::string(VISTRA_GTK_MODULE)}) {
        std::error_code missing;
        if (file.empty() || !std::filesystem::exists(file, missing)) continue;
        // RTLD_NOW: a symbol the program lacks is reported here, not at some later call.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problems += std::string("; ") + ::dlerror();
            continue;
        }
        if (auto* create = reinterpret_cast<TCreateGtkBackend>(::dlsym(module, "vistra_gtk_backend_create"))) return create;
        problems += "; " + file + " has no vistra_gtk_backend_create";
    }
    throw EInvalidOperation("The GTK backend cannot be loaded (" + std::string(VISTRA_GTK_MODULE_NAME) + " was looked for beside the program and at " +
                            VISTRA_GTK_MODULE + problems + ")");
}

} // namespace

std::unique_ptr<ui::TBackend> OpenGtkBackend()
{
    static const TCreateGtkBackend create = LoadModule();
    return std::unique_ptr<ui::TBackend>(create());
}

} // namespace backend
