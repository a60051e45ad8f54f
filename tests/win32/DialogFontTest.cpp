// The dialogs draw their text in a TrueType face: only such a face is scaled smoothly at every
// density, condensed when a Help line is too long, and covered by Windows' font linking for the
// scripts it lacks itself. Each dialog is opened for real and read back while it is up.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "scores/HighScoreTable.h"
#include "win32/AboutBox.h"
#include "win32/ModalDialog.h"
#include "win32/NamePrompt.h"
#include "win32/Top10Dialog.h"

namespace glimmertail {
namespace {

// Names in the scripts of Europe, as a player would type them.
const std::vector<std::wstring> Names = {
    L"\u0141ukasz \u017b\u00f3\u0142\u0107",        // Polish Latin: Łukasz Żółć
    L"\u0414\u043c\u0438\u0442\u0440\u0438\u0439",  // Cyrillic: Дмитрий
    L"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2",  // Greek: Γιώργος
};
const std::string NamesUtf8[] = {"\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87",
                                 "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",
                                 "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82"};

// What a control's font turned out to be once Windows' font mapper had chosen a face for it.
struct ChosenFont {
    LOGFONTW asked{};  // what the dialog asked the font mapper for
    std::wstring face;
    bool trueType = false;
    // For each of Names, how many of its characters the face has no glyph for.
    std::vector<int> missingGlyphs;
};

ChosenFont ChosenFontOf(HWND control) {
    ChosenFont chosen;
    auto* font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    if (font != nullptr) {
        ::GetObjectW(font, sizeof(chosen.asked), &chosen.asked);
    }
    HDC dc = ::GetDC(control);
    HGDIOBJ replaced = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    chosen.trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    chosen.face = face;
    for (const std::wstring& name : Names) {
        std::vector<WORD> glyphs(name.size());
        int missing = -1;
        if (::GetGlyphIndicesW(dc, name.c_str(), static_cast<int>(name.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR) {
            missing = 0;
            for (WORD glyph : glyphs) {
                missing += glyph == 0xFFFF ? 1 : 0;
            }
        }
        chosen.missingGlyphs.push_back(missing);
    }
    ::SelectObject(dc, replaced);
    ::ReleaseDC(control, dc);
    return chosen;
}

// Runs `look` on the dialog once it is up, then closes it with Cancel.
class WhileUp {
  public:
    explicit WhileUp(std::function<void(HWND)> look) : look_(std::move(look)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, &WhileUp::Poll);
    }
    ~WhileUp() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool Looked() const { return looked_; }

  private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
        WhileUp* self = current_;
        HWND dialog = ::GetActiveWindow();
        if (self == nullptr || self->looked_ || dialog == nullptr) {
            return;
        }
        self->looked_ = true;
        self->look_(dialog);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    static inline WhileUp* current_ = nullptr;
    std::function<void(HWND)> look_;
    UINT_PTR timer_ = 0;
    bool looked_ = false;
};

std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The character set asked for with the face is one the face has, the system's own when it has
// that: DEFAULT_CHARSET on a system whose code page the face lacks (Japanese, say) lets the font
// mapper take another face.
int CALLBACK NoteCharset(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    reinterpret_cast<std::vector<BYTE>*>(found)->push_back(font->lfCharSet);
    return 1;
}

void ExpectCharsetOfTheFace(BYTE asked, const std::string& what) {
    std::vector<BYTE> faceHas;
    LOGFONTW face{};
    face.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(face.lfFaceName, ClassicFaceName, LF_FACESIZE);
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &face, &NoteCharset, reinterpret_cast<LPARAM>(&faceHas), 0);
    ::ReleaseDC(nullptr, screen);
    if (faceHas.empty()) {
        EXPECT_EQ(asked, DEFAULT_CHARSET) << what << ": no such face to keep to";
        return;
    }
    EXPECT_NE(std::find(faceHas.begin(), faceHas.end(), asked), faceHas.end())
        << what << " asks for character set " << int{asked} << ", which the face does not have";
    CHARSETINFO system{};
    ASSERT_NE(::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(::GetACP())),
                                     &system, TCI_SRCCODEPAGE),
              0);
    if (std::find(faceHas.begin(), faceHas.end(), system.ciCharset) != faceHas.end()) {
        EXPECT_EQ(asked, system.ciCharset)
            << what << ": the system's own set, code page " << ::GetACP();
    }
}

// Every control of the dialog that shows text draws it in a TrueType face.
void ExpectTrueTypeThroughout(HWND dialog) {
    int checked = 0;
    for (HWND control : ControlsOf(dialog)) {
        const std::wstring kind = ClassOf(control);
        if (kind == L"Static" && TextOf(control).empty()) {
            continue;  // the frame and the picture
        }
        const ChosenFont chosen = ChosenFontOf(control);
        const std::string what = "a " + std::string(kind.begin(), kind.end()) + " control";
        EXPECT_TRUE(chosen.trueType) << "the font of " << what << " is not TrueType";
        // Wine puts a scalable face in place of either name, so only what was asked for shows
        // what Windows would give: its bitmap "MS Sans Serif" for the classic name.
        EXPECT_STREQ(chosen.asked.lfFaceName, ClassicFaceName) << what;
        EXPECT_EQ(chosen.asked.lfOutPrecision, OUT_TT_PRECIS) << what;
        ExpectCharsetOfTheFace(chosen.asked.lfCharSet, what);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A label's text as the static control draws it (DrawText, breaking at words) stays on its one
// line, and its last letter's ink (which may reach past the letter's advance) inside the label.
void ExpectDrawnWhole(HWND label) {
    const std::wstring text = TextOf(label);
    RECT client{};
    ::GetClientRect(label, &client);
    HDC dc = ::GetDC(label);
    HGDIOBJ replaced =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    RECT drawn{0, 0, client.right, 10 * client.bottom};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SIZE advance{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    ABC last{};
    const bool abc = ::GetCharABCWidthsW(dc, text.back(), text.back(), &last) != 0;
    ::SelectObject(dc, replaced);
    ::ReleaseDC(label, dc);
    const std::string line(text.begin(), text.end());
    EXPECT_LE(drawn.bottom, metrics.tmHeight) << "\"" << line << "\" breaks onto a second line";
    if (abc && last.abcC < 0) {
        EXPECT_LE(advance.cx - last.abcC, client.right)
            << "the ink of \"" << line << "\" reaches past its label";
    }
}

class DialogFontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
};

TEST_F(DialogFontTest, RunsInTheCodePageItWasGiven) {
    // Wine takes the code page from the locale; a run meant for another one says so here.
    const char* expected = std::getenv("GLIMMERTAIL_EXPECTED_ACP");
    if (expected == nullptr) {
        GTEST_SKIP() << "no code page asked for";
    }
    EXPECT_EQ(::GetACP(), static_cast<UINT>(std::atoi(expected)));
}

TEST_F(DialogFontTest, TheTop10ShowsNamesInATrueTypeFaceWithTheirOwnGlyphs) {
    HighScoreTable table;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        table.topNames[slot] = NamesUtf8[(slot - 1) % 3];
        table.topScores[slot] = TableSlots - slot;
    }
    Top10Dialog top10(table);
    ChosenFont list;
    WhileUp whileUp([&](HWND dialog) {
        ExpectTrueTypeThroughout(dialog);
        for (HWND control : ControlsOf(dialog)) {
            if (ClassOf(control) == WC_LISTVIEWW) {
                list = ChosenFontOf(control);
            }
        }
    });
    top10.Show(nullptr);
    ASSERT_TRUE(whileUp.Looked());
    ASSERT_EQ(list.missingGlyphs.size(), Names.size()) << "no list in the Top 10";
    // The face itself has every letter: on Windows, "Microsoft Sans Serif" covers Latin, Greek
    // and Cyrillic, and Wine's choice for it here must too, or a box would stand for a letter.
    for (std::size_t i = 0; i < Names.size(); ++i) {
        EXPECT_EQ(list.missingGlyphs[i], 0)
            << std::string(NamesUtf8[i]) << " has letters that "
            << std::string(list.face.begin(), list.face.end()) << " has no glyph for";
    }
    std::printf("The Top 10's names are drawn in %ls\n", list.face.c_str());
}

TEST_F(DialogFontTest, TheNamePromptTakesANameInATrueTypeFace) {
    NamePrompt prompt(NamesUtf8[1]);
    WhileUp whileUp([](HWND dialog) { ExpectTrueTypeThroughout(dialog); });
    prompt.Show(nullptr);
    EXPECT_TRUE(whileUp.Looked());
}

TEST_F(DialogFontTest, AboutAndHelpAreTrueTypeAndEveryHelpLineFitsThePanel) {
    AboutBox about;
    WhileUp aboutUp([](HWND dialog) { ExpectTrueTypeThroughout(dialog); });
    about.Show(nullptr);
    EXPECT_TRUE(aboutUp.Looked());

    HelpBox help;
    WhileUp helpUp([](HWND dialog) {
        ExpectTrueTypeThroughout(dialog);
        // The panel is the etched frame; a line too long for it was condensed until it fits.
        RECT panel{};
        std::vector<RECT> lines;
        for (HWND control : ControlsOf(dialog)) {
            RECT bounds{};
            ::GetWindowRect(control, &bounds);
            if ((::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ETCHEDFRAME) {
                panel = bounds;
            } else if (ClassOf(control) == L"Static" && !TextOf(control).empty()) {
                lines.push_back(bounds);
            }
        }
        ASSERT_GT(panel.right, panel.left);
        ASSERT_FALSE(lines.empty());
        for (const RECT& line : lines) {
            EXPECT_LE(line.right, panel.right) << "a Help line runs past the panel";
        }
        for (HWND control : ControlsOf(dialog)) {
            if (ClassOf(control) == L"Static" && !TextOf(control).empty()) {
                ExpectDrawnWhole(control);
            }
        }
    });
    help.Show(nullptr);
    EXPECT_TRUE(helpUp.Looked());
}

}  // namespace
}  // namespace glimmertail
