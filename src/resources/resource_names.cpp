#include "resources/resource_names.h"

namespace {

// Position of the dot that starts the extension of the last path part, or
// npos when it has none. Both kinds of slash end a folder name.
size_t ExtensionDot(const std::string& file)
{
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) return dot;
    const size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos && dot < slash) return std::string::npos;
    return dot;
}

}  // namespace

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ResourceKey(const std::string& path)
{
    std::string name = path;
    for (char& c : name)
        if (c == '\\') c = '/';
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return UpperAscii(name);
}

std::string FileExtension(const std::string& file)
{
    const size_t dot = ExtensionDot(file);
    return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

std::string WithoutExtension(const std::string& file)
{
    const size_t dot = ExtensionDot(file);
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string WithTrailingSlash(const std::string& path)
{
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

std::string ComposeBankPath(const std::string& path, const std::string& file, const std::string& ext)
{
    const std::string extension = FileExtension(file);
    if (extension.empty()) {
        // The bank's extension carries its own dot (".png"); one set
        // without it gets it here.
        const bool dotted = !ext.empty() && ext.front() == '.';
        return path + WithoutExtension(file) + (dotted || ext.empty() ? ext : "." + ext);
    }
    return path + WithoutExtension(file) + "." + extension;
}
