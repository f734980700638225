// The glyph buttons of the windows, on a desktop whose icon theme offers
// nothing: the program's own glyphs stand in for every one.
#include "common/main_window_fixture.h"
#include "dialogs/break_removal_query.h"
#include "dialogs/quote_query.h"
#include "dialogs/wrap_query.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WindowGlyphsTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        searchPaths_ = QIcon::themeSearchPaths();
        themeName_ = QIcon::themeName();
        fallbackPaths_ = QIcon::fallbackSearchPaths();
        QIcon::setThemeSearchPaths({noThemes_.path()});
        QIcon::setThemeName(QStringLiteral("zw-no-theme"));
        QIcon::setFallbackSearchPaths({});
        Start();
    }

    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
        QIcon::setFallbackSearchPaths(fallbackPaths_);
    }

    // The button shows a glyph that draws something.
    static bool ShowsGlyph(const QPushButton* button) {
        const QImage image = button->icon().pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    QTemporaryDir noThemes_;
    QStringList searchPaths_;
    QString themeName_;
    QStringList fallbackPaths_;
};

TEST_F(WindowGlyphsTest, EveryGlyphButtonShowsAGlyphWithoutAnIconTheme) {
    const QPushButton* glyphButtons[] = {
        form->BitBtn1,
        form->BitBtn2,
        form->BitBtn3,
        form->BitBtn4,
        form->BitBtn5,
        form->BitBtn6,
        form->BitBtn7,
        form->BitBtn8,
        form->BitBtn9,
        form->BitBtn10,
        form->BitBtn15,
        form->BitBtn16,
        form->BitBtn17,
        form->BitBtn18,
        program->QueryBoxQuote->BitBtn1,
        program->QueryBoxQuote->BitBtn2,
        program->QueryBoxUmbruch->BitBtn1,
        program->QueryBoxUmbruch->BitBtn2,
        program->QueryBoxUmbrEntf->BitBtn1,
        program->QueryBoxUmbrEntf->BitBtn2,
    };
    for (const QPushButton* button : glyphButtons) {
        EXPECT_TRUE(ShowsGlyph(button)) << button->window()->objectName().toStdString() << "."
                                        << button->objectName().toStdString();
    }
    // Each kind of button has a glyph of its own.
    EXPECT_NE(form->BitBtn1->icon().pixmap(16, 16).toImage(),
              form->BitBtn2->icon().pixmap(16, 16).toImage());
    EXPECT_NE(program->QueryBoxQuote->BitBtn1->icon().pixmap(16, 16).toImage(),
              program->QueryBoxQuote->BitBtn2->icon().pixmap(16, 16).toImage());
}

// The undo glyph crossed out, which "Rückgän." shows when there is no undo,
// is drawn for the screen's pixels (ctest runs this at scale 2, too).
TEST_F(WindowGlyphsTest, TheCrossedOutUndoGlyphIsSharpAtTheDesktopsScale) {
    const QPixmap picture = form->Image2->pixmap();
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(32, 16));
    EXPECT_EQ(picture.size(), (QSizeF(32, 16) * qApp->devicePixelRatio()).toSize())
        << "at scale " << qApp->devicePixelRatio();
}

} // namespace
