#pragma once
// The board model drawing into the headless layer, with pictures of plain
// colours so a pixel tells which picture was drawn there: every face its own
// colour, its "s_" picture the same colour at a third of the brightness, its
// "h_" picture brightened; the editor's blanks, the marks and the score signs
// colours of their own. Pictures are 32 x 48, handle at the top-left.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "files/game_options.h"
#include "model/board_fixture.h"
#include "platform/headless/headless_graphics.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
    int Brightness() const { return r + g + b; }
};
inline std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class DrawTest : public BoardTest {
protected:
    static constexpr Colour Black{0, 0, 0};
    static constexpr Colour SelectedColour{0, 250, 0};
    static constexpr Colour IdenticalColour{0, 0, 250};
    static constexpr Colour PlusColour{250, 250, 0};
    static constexpr Colour MinusColour{250, 0, 250};

    void SetUp() override
    {
        BoardTest::SetUp();
        auto text = std::make_unique<TGameText>();
        const std::string lines = "[TEXT]\r\nNo Matches Left\r\nNo more\r\n[TEXT]\r\nGame Message\r\nHelp\r\n"
                                  "[TEXT]\r\nTiles Placed\r\nTiles: \r\n[TEXT]\r\nEditor Message\r\nEdit\r\n";
        text->Parse(std::vector<uint8_t>(lines.begin(), lines.end()));
        world_.AdoptText(std::move(text));
        // The world's end puts the options back as start-up finds them.
        ShowGrid = 0;
        DarkenLocked = 1;

        int i = 0;
        for (const TTile& tile : m->tileSet) {
            if (faces_.count(tile.imageName) != 0) continue;
            // Distinct, mid-bright colours, so darker and brighter variants exist.
            const Colour face{90 + (i * 37) % 120, 90 + (i * 53) % 120, 90 + (i * 71) % 120};
            ++i;
            faces_[tile.imageName] = face;
            Add(*ImageBank4, tile.imageName, face);
            Add(*ImageBank2, "s_" + tile.imageName, Dark(face));
            Add(*ImageBank3, "h_" + tile.imageName, Bright(face));
        }
        for (int d = 0; d < BoardDepth; ++d) Add(*ImageBank4, "empty" + std::to_string(d + 1), Blank(d));
        Add(*ImageBank1, "selected", SelectedColour);
        Add(*ImageBank1, "identical", IdenticalColour);
        Add(*ImageBank1, "scoreplus", PlusColour);
        Add(*ImageBank1, "scoreminus", MinusColour);
    }

    static Colour Dark(Colour c) { return {c.r / 3, c.g / 3, c.b / 3}; }
    static Colour Bright(Colour c) { return {c.r + 40, c.g + 40, c.b + 40}; }
    // The editor's blank of layer d.
    static Colour Blank(int d) { return {20 + 25 * d, 230 - 20 * d, 100}; }
    Colour Face(int value) const { return faces_.at(m->tileSet[static_cast<size_t>(value)].imageName); }

    // A fresh frame: the screen cleared to black, then the board.
    void Frame()
    {
        graphics.Cls();
        m->Draw();
    }
    Colour Pixel(int x, int y) const
    {
        const uint8_t* p = graphics.BackBuffer().At(x, y);
        return {p[0], p[1], p[2]};
    }
    // The middle of the tile anchored at (x, y, d) at rest.
    Colour TileMiddle(int x, int y, int d) const
    {
        return Pixel(TMahjong::GetScreenX(x, d) + 16, TMahjong::GetScreenY(y, d) + 24);
    }

    platform::HeadlessGraphics graphics;
    testsupport::Restore<platform::Graphics*> graphicsInUse_{platform::Get().graphics, &graphics};

private:
    void Add(TImageBank& bank, const std::string& name, Colour c)
    {
        platform::Pixmap pixmap(32, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = pixmap.At(x, y);
                p[0] = static_cast<uint8_t>(c.r);
                p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b);
                p[3] = 255;
            }
        std::shared_ptr<platform::Image> image = graphics.CreateImage(pixmap, 0);
        image->SetHandle(0, 0);
        bank.Insert(TGameImage::CreateFromImage(image, UpperName(name), 0));
    }
    static std::string UpperName(std::string name)
    {
        for (char& ch : name)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return name;
    }

    std::map<std::string, Colour> faces_;
};
