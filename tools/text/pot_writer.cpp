// Writes the translators' template from the game's English text table:
//
//   pot_writer GAMETEXT TEMPLATE
//
// Every entry of the table becomes one message: its key is the message
// context, its English lines (joined by line feeds) the message id. A
// translator copies the template to po/LANGUAGE.po (or merges it into the
// file with msgmerge) and fills in the messages; the build compiles each
// .po file into the catalog the game reads.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/files.h"
#include "resources/game_text.h"

namespace {

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n\"\n\""; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// A message whose text has several lines starts with an empty string, so
// each line stands on a line of its own, as gettext's tools write it.
std::string Field(const char* name, const std::string& text)
{
    const bool lines = text.find('\n') != std::string::npos;
    return std::string(name) + " " + (lines ? "\"\"\n" : "") + Quoted(text) + "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAMETEXT TEMPLATE\n", argv[0]);
        return 2;
    }
    try {
        const auto bytes = platform::ReadWholeFile(argv[1]);
        if (!bytes) {
            std::fprintf(stderr, "pot_writer: cannot read %s\n", argv[1]);
            return 1;
        }
        TGameText table;
        table.Parse(*bytes);
        std::string out =
            "# The texts of Orielwyn, made by the build from data/text/gametext.txt.\n"
            "# Each message's context is the text's key; keep spaces at the ends of a\n"
            "# text (the game adds a number or a name there) and the words in braces.\n"
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Project-Id-Version: orielwyn\\n\"\n"
            "\"MIME-Version: 1.0\\n\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Content-Transfer-Encoding: 8bit\\n\"\n";
        for (const std::string& key : table.Keys()) {
            const std::string english = table.English(key);
            if (english.empty()) continue;
            out += "\n" + Field("msgctxt", key) + Field("msgid", english) + "msgstr \"\"\n";
        }
        if (!platform::WriteFileSafely(argv[2], out)) {
            std::fprintf(stderr, "pot_writer: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pot_writer: %s\n", e.what());
        return 1;
    }
}
