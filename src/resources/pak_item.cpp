/*
 * Turns an entry's bytes into whatever the caller asks for by passing Data to the matching decoder
 * or loader. Nothing is stored, so every call decodes anew. PakVarTypeOfName assigns a loose
 * file's kind from its name.
 */
#include "resources/pak_item.h"

#include "base/media_loader.h"
#include "platform/image_decoder.h"
#include "platform/stream.h"
#include "platform/utf8.h"
#include "resources/font_image.h"
#include "resources/resource_names.h"
#include "resources/text_decoding.h"

// The extension is lower-cased first, so "A.PNG" gives kPakImage. Any unknown or missing extension
// gives kPakBinary.
int PakVarTypeOfName(const std::string& name)
{
    const std::string ext = LowerAscii(FileExtension(name));
    if (ext == "txt") return kPakText;
    if (ext == "png" || ext == "jpg" || ext == "tga" || ext == "bmp") return kPakImage;
    if (ext == "ttf") return kPakFont;
    if (ext == "wav" || ext == "ogg") return kPakSound;
    return kPakBinary;
}

// Each byte becomes one character, so bytes 0x80 to 0xFF become two-byte UTF-8 sequences.
std::string TPakItem::GetString() const { return platform::Latin1ToUtf8(Data); }

std::string TPakItem::GetText() const { return DecodeText(Data); }

std::unique_ptr<platform::Stream> TPakItem::GetStream() const { return std::make_unique<platform::MemoryStream>(Data); }

std::optional<platform::Pixmap> TPakItem::GetPixmap() const { return platform::DecodeImage(Data); }

std::shared_ptr<platform::Image> TPakItem::GetImage(int flags) const { return ImageFromBytes(Data, flags); }

std::shared_ptr<platform::Image> TPakItem::GetAnimImage(int cellWidth, int cellHeight, int firstCell, int cellCount,
                                                        int flags) const
{
    return AnimImageFromBytes(Data, cellWidth, cellHeight, firstCell, cellCount, flags);
}

std::shared_ptr<platform::Sound> TPakItem::GetSound(int flags) const { return SoundFromBytes(Data, flags); }

std::optional<platform::AudioSample> TPakItem::GetAudioSample() const { return platform::DecodeSound(Data); }

std::shared_ptr<ImageFont> TPakItem::GetImageFont(int size, int style) const { return ImageFont::Load(Data, size, style); }
