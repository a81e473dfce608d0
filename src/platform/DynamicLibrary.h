#pragma once

#include <filesystem>
#include <string_view>

namespace mirab::platform {

// A shared library loaded at run time; unloaded when the object goes or Close is called.
// The file of the run-time library called NAME on this system: NAME.so, or NAME.dll on
// Windows. Every library file name is built here.
std::filesystem::path LibraryFileName(std::string_view name);

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { Close(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // False when the file is missing or cannot be loaded; any earlier library is closed.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // The address of an exported name, or null.
    void* Symbol(const char* name) const;
    // The same as a function pointer of type Fn.
    template <typename Fn> Fn Bind(const char* name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    void* handle_ = nullptr;
};

} // namespace mirab::platform
