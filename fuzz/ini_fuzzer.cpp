// Feeds arbitrary bytes to the settings-file reader as each of its users
// reads it: the framework configuration and the options (registered keys
// take the file's values) and the won-board records (every line is taken).
// Every file is valid; what it must do is settle: the file written after
// reading reads back to the same lines and is written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/config_keys.h"
#include "config/ini_file.h"
#include "config/parse_int.h"
#include "files/game_options.h"

namespace {

void RegisterConfigKeys(TIniFile& ini)
{
    ini.Clear();
    for (const char* key : kConfigKeys) ini.Add(key, "0");
}

// The file written after reading reads back to the same lines.
void Settles(const TIniFile& ini, void (*registerKeys)(TIniFile&))
{
    const std::string first = ini.Text();
    TIniFile again;
    if (registerKeys) {
        registerKeys(again);
        again.ReadValues(first);
    } else {
        again.ReadLines(first);
    }
    if (again.Text() != first || again.size() != ini.size()) __builtin_trap();
    for (size_t i = 0; i < ini.size(); ++i)
        if (again[i].Name != ini[i].Name || again[i].Value != ini[i].Value) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    TIniFile config;
    RegisterConfigKeys(config);
    config.ReadValues(bytes);
    if (config.size() != kConfigKeys.size()) __builtin_trap();
    for (const TIniLine& line : config) ParseInt(line.Value);
    Settles(config, RegisterConfigKeys);

    // The options go through their globals: read, copied in, registered
    // afresh and written; reading that file again changes nothing.
    static TIniFile options;
    OptionsIni = &options;
    OptionsToIni();
    options.ReadValues(bytes);
    OptionsFromIni();
    OptionsToIni();
    const std::string written = options.Text();
    options.ReadValues(written);
    OptionsFromIni();
    OptionsToIni();
    if (options.size() != 4 || options.Text() != written) __builtin_trap();

    TIniFile won;
    won.ReadLines(bytes);
    for (const TIniLine& line : won)
        if (line.Name.find_first_of("\r\n", 0) != std::string::npos || line.Name != IniUpper(line.Name))
            __builtin_trap();
    Settles(won, nullptr);
    return 0;
}
