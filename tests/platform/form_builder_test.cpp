/*
 * Builds controls and windows from literal descriptions with BuildControls and BuildForm and reads
 * the resulting properties back through Qt. The glyph tests write small icon themes into temporary
 * folders with MakeMagentaTheme and switch to them through DesktopThemes, so a magenta picture
 * reveals that an icon came from the theme. The program's own glyphs are compared pixel by pixel
 * with their SVG files rendered during the test. Icon theme settings belong to the whole process,
 * which is why DesktopThemes puts them back at the end of its scope.
 */
#include "platform/form_builder.h"
#include "platform/laid_down_glyphs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zw::platform;
using Kind = Control::Kind;

namespace {

// Whether the icon draws anything at 16 pixels in mode.
bool Draws(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
    // One pixel that is not fully transparent is enough. A null icon gives an image without rows,
    // so the loops do not run and the result is false.
    const QImage image = icon.pixmap(16, 16, mode).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

// Glyphs are kept for the whole run, so each test here asks for names no
// other test asks for.

TEST(FormBuilder, EveryRowBecomesItsControlAsDesigned) {
    QTemporaryDir folder;
    // The size equals the bounds of Image1 below, so the later check of the pixmap's size shows
    // that the picture arrives unscaled.
    QImage dot(67, 53, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    // Kept in a variable because the Image1 row holds only a pointer into these bytes; they must
    // live until BuildControls has run.
    const QByteArray pictureFile = folder.filePath(QStringLiteral("picture.png")).toLocal8Bit();
    ASSERT_TRUE(dot.save(QString::fromLocal8Bit(pictureFile)));
    QWidget form;
    // The pointers start out null and are named in the rows. BuildControls sets each to the
    // control it creates, which the loop over members checks.
    QFrame* panel = nullptr;
    QLabel* caption = nullptr;
    QLabel* picture = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    QCheckBox* box = nullptr;
    QRadioButton* radio = nullptr;
    // A row begins either with the pointer that is to receive the control or, when nobody keeps
    // the control, with its Kind. Fields left out at the end keep their defaults: CheckBox1 stops
    // after its caption and is expected to be enabled, visible and in the form's font. The seventh
    // field is a file path for the picture but a glyph name for the button.
    const ControlRow rows[] = {
        {panel, "Panel1", {1, 2, 100, 50}, u"", u"Ein Feld", Sunken},
        {caption,
         "Label1",
         {3, 4, 40, 17},
         u"&Länge:",
         u"",
         Centred,
         nullptr,
         DesignFont::SansSerif13Bold},
        {picture, "Image1", {5, 6, 67, 53}, u"", u"", Hidden, pictureFile.constData()},
        {field, "Edit1", {7, 8, 80, 24}, u"0", u"", ReadOnly},
        {ok,
         "BitBtn1",
         {9, 10, 120, 34},
         u"&OK",
         u"Fertig",
         Off | DefaultButton,
         "dialog-ok",
         DesignFont::Courier10},
        {box, "CheckBox1", {11, 12, 55, 20}, u"&Vord."},
        {radio, "RadioButton1", {13, 14, 200, 20}, u"Umbrüche ganz entfernen"},
        {Kind::Label, "Label2", {15, 16, 30, 17}, u"WIN", u"", RightAligned},
        {Kind::Panel,
         "Panel2",
         {17, 18, 300, 20},
         u"Schriftart wird vom Drucker nicht unterstützt !",
         u"",
         Raised | Hidden},
    };
    BuildControls(&form, rows);

    // Each member holds the control of its row, named and placed as designed.
    const QWidget* members[] = {panel, caption, picture, field, ok, box, radio};
    // Here members and rows run side by side, so members must list the pointers in row order. It
    // covers the first seven of the nine rows; the last two have no pointer and are looked up by
    // name further down.
    for (std::size_t i = 0; i < std::size(members); ++i) {
        // Stops the test on a null pointer, because the next lines dereference it.
        ASSERT_NE(members[i], nullptr) << rows[i].name;
        EXPECT_EQ(members[i]->objectName(), QLatin1String(rows[i].name));
        EXPECT_EQ(members[i]->parentWidget(), &form);
        const Bounds& b = rows[i].bounds;
        EXPECT_EQ(members[i]->geometry(), QRect(b.left, b.top, b.width, b.height)) << rows[i].name;
    }
    auto* unkept = form.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(unkept, nullptr);
    EXPECT_EQ(unkept->text(), "WIN");
    EXPECT_EQ(unkept->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // A panel row with a caption must turn up as a QLabel, since a plain QFrame cannot show text.
    // Its text is centred although the row does not ask for Centred.
    auto* saying = form.findChild<QLabel*>(QStringLiteral("Panel2"));
    ASSERT_NE(saying, nullptr);
    EXPECT_EQ(saying->text(), "Schriftart wird vom Drucker nicht unterstützt !");
    EXPECT_EQ(saying->alignment(), Qt::AlignCenter);
    EXPECT_EQ(saying->frameStyle(), QFrame::Panel | QFrame::Raised);
    // The form is not shown in this test, so isVisible would be false for every child. Only
    // isHidden tells a control hidden by its row from the others.
    EXPECT_TRUE(saying->isHidden());

    EXPECT_EQ(panel->frameStyle(), QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(panel->toolTip(), "Ein Feld");
    EXPECT_EQ(caption->text(), "&Länge:");
    EXPECT_EQ(caption->alignment(), Qt::AlignCenter);
    // QFont reports the family that was asked for, not the one found on the machine, so this holds
    // without the font being installed.
    EXPECT_EQ(caption->font().family(), "MS Sans Serif");
    EXPECT_EQ(caption->font().pixelSize(), 13);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(caption->toolTip().isEmpty());
    EXPECT_EQ(picture->pixmap().size(), QSize(67, 53));
    EXPECT_EQ(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_TRUE(picture->isHidden());
    EXPECT_EQ(field->text(), "0");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(ok->text(), "&OK");
    // The row combines Off with DefaultButton: the button is disabled and still the default.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(Draws(ok->icon()));
    EXPECT_EQ(ok->font().family(), "Courier");
    EXPECT_FALSE(ok->font().bold());
    EXPECT_EQ(box->text(), "&Vord.");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->font(), form.font()); // inherited
    EXPECT_EQ(radio->text(), "Umbrüche ganz entfernen");
}

TEST(FormBuilder, AWindowGetsItsNameCaptionSizeAndFont) {
    QWidget fixed;
    BuildForm(&fixed, {"PrintBox", u"Zettelwerk - Drucken", 401, 318, DesignFont::SansSerif13});
    EXPECT_EQ(fixed.objectName(), "PrintBox");
    EXPECT_EQ(fixed.windowTitle(), "Zettelwerk - Drucken");
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(fixed.minimumSize(), QSize(401, 318));
    EXPECT_EQ(fixed.maximumSize(), QSize(401, 318));
    EXPECT_EQ(fixed.font().pixelSize(), 13);

    // Without a size the window stays resizable.
    QWidget free;
    BuildForm(&free, {"HelpBox", u"Zettelwerk - Hilfe"});
    EXPECT_EQ(free.windowTitle(), "Zettelwerk - Hilfe");
    // These are Qt's own limits for a widget that was given none. A missing size must leave them
    // alone and not fix the window at 0 by 0.
    EXPECT_EQ(free.minimumSize(), QSize(0, 0));
    EXPECT_EQ(free.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// An icon theme called name in folder that has only the glyph icon, in pure
// magenta.
void MakeMagentaTheme(const QTemporaryDir& folder, const QString& name, const QString& icon) {
    // A failed ASSERT_TRUE leaves only this function, which has to return void for that; the
    // calling test carries on with the failure recorded.
    ASSERT_TRUE(QDir(folder.path()).mkpath(name + QStringLiteral("/16x16/actions")));
    QFile index(folder.filePath(name + QStringLiteral("/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The smallest index for one icon folder: Directories names the folder, and the section of the
    // same name gives its size.
    index.write("[Icon Theme]\nName=" + name.toLatin1() +
                "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing writes out buffered data, so the index is complete before Qt reads the theme.
    index.close();
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(QColor(255, 0, 255));
    ASSERT_TRUE(magenta.save(
        folder.filePath(name + QStringLiteral("/16x16/actions/") + icon + QStringLiteral(".png"))));
}

// Sets the desktop's icon themes for a test and gives the old ones back.
class DesktopThemes {
  public:
    // The initialisers read the current settings before the body replaces them; the other way
    // round, the test's own values would be saved.
    DesktopThemes(const QString& path, const QString& theme, const QString& fallback)
        : searchPaths_(QIcon::themeSearchPaths()), theme_(QIcon::themeName()),
          fallback_(QIcon::fallbackThemeName()) {
        // Replaces the whole list, so that themes installed on the machine cannot supply an icon.
        QIcon::setThemeSearchPaths({path});
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
    }
    // Also runs when a failed ASSERT leaves the test early. Guards that overlap must end in
    // reverse order, or the older settings would not be the last ones restored.
    ~DesktopThemes() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(theme_);
        QIcon::setFallbackThemeName(fallback_);
    }

  private:
    QStringList searchPaths_;
    QString theme_;
    QString fallback_;
};

TEST(Glyph, TheThemesIconComesFirstThenOurOwnAndEachNameIsAskedOnce) {
    QTemporaryDir themes;
    MakeMagentaTheme(themes, QStringLiteral("zwtest"), QStringLiteral("edit-copy"));
    // Declared outside the block so that both icons outlast the theme they were fetched under and
    // can be compared afterwards.
    QIcon copy;
    QIcon paste;
    {
        const DesktopThemes desktop(themes.path(), QStringLiteral("zwtest"),
                                    QStringLiteral("hicolor"));
        copy = Glyph(QStringLiteral("edit-copy"));
        EXPECT_EQ(copy.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(255, 0, 255));
        // The theme lacks it: ours.
        paste = Glyph(QStringLiteral("edit-paste"));
        EXPECT_EQ(paste.pixmap(16, 16).toImage(),
                  OwnGlyph(QStringLiteral("edit-paste")).pixmap(16, 16).toImage());
        // A name known neither to the theme nor to the program gives a null icon.
        EXPECT_TRUE(Glyph(QStringLiteral("zw-no-such-glyph")).isNull());
    }
    // Once asked, a glyph stays what it was, whatever the theme becomes.
    EXPECT_EQ(Glyph(QStringLiteral("edit-copy")).cacheKey(), copy.cacheKey());
    // Copies of one QIcon share a cacheKey, so equal keys mean that the stored icon was handed out
    // again and not one that merely looks the same.
    EXPECT_EQ(Glyph(QStringLiteral("edit-paste")).cacheKey(), paste.cacheKey());
}

TEST(Glyph, ADesktopWithoutAThemeOfItsOwnGetsOurGlyphs) {
    // Only hicolor, which here even has the glyph: it is not asked.
    QTemporaryDir themes;
    MakeMagentaTheme(themes, QStringLiteral("hicolor"), QStringLiteral("edit-find"));
    const DesktopThemes desktop(themes.path(), QStringLiteral("hicolor"),
                                QStringLiteral("hicolor"));
    // A magenta picture here would mean that the hicolor theme had been asked.
    EXPECT_EQ(Glyph(QStringLiteral("edit-find")).pixmap(16, 16).toImage(),
              OwnGlyph(QStringLiteral("edit-find")).pixmap(16, 16).toImage());
}

TEST(Glyph, EveryOwnGlyphDrawsAtEverySizeAndGreysWhenDisabled) {
    // Lists what is built into the program under this path, so a new glyph is tested without being
    // named here. An empty list would let the loop pass without checking a thing, hence the
    // assertion.
    const QStringList files = QDir(QStringLiteral(":/zettelwerk/glyphs")).entryList();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const QString name = file.chopped(4); // without ".svg"
        const QIcon icon = OwnGlyph(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_TRUE(Draws(icon)) << name.toStdString();
        EXPECT_TRUE(Draws(icon, QIcon::Disabled)) << name.toStdString();
        // Guards against a disabled icon that still draws but looks just like the enabled one.
        EXPECT_NE(icon.pixmap(16, 16, QIcon::Disabled).toImage(), icon.pixmap(16, 16).toImage())
            << name.toStdString();
        for (int size : {16, 24, 32, 48}) {
            EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << name.toStdString();
        }
    }
    EXPECT_TRUE(OwnGlyph(QStringLiteral("zw-no-such-glyph")).isNull());
}

TEST(Glyph, TheSizesTheBuildDrewAreTheGlyphsAsDrawnNow) {
    // What a glyph looks like drawn from its picture at the time it is shown.
    const auto drawn = [](const QString& file, int side) {
        QPixmap picture(side, side);
        // A new pixmap has undefined contents, and the drawing need not cover every pixel.
        picture.fill(Qt::transparent);
        QSvgRenderer drawing(file);
        QPainter painter(&picture);
        drawing.render(&painter);
        // Painting has to end before the pixmap is read.
        painter.end();
        return picture.toImage();
    };
    QStringList names = QDir(QStringLiteral(":/zettelwerk/glyphs")).entryList();
    // Makes sure that the one name treated differently below is really in the list.
    ASSERT_TRUE(names.contains(QStringLiteral("zettelwerk.svg")));
    for (const QString& file : names) {
        const QString name = file.chopped(4); // without ".svg"
        const QString path = QStringLiteral(":/zettelwerk/glyphs/") + file;
        // The main window's sizes, and sizes the build left to the program.
        for (int side : {16, 24, 32, 48}) {
            // The glyph "zettelwerk" is laid down at 32 pixels only, all others at 16 only. At 24
            // and 48 LaidDownGlyph must therefore return null for each name.
            const bool laidDown = name == QLatin1String("zettelwerk") ? side == 32 : side == 16;
            EXPECT_EQ(!LaidDownGlyph(name, side).isNull(), laidDown) << name.toStdString() << side;
            // Must hold whether the size was laid down or is drawn on demand. If a picture changes
            // and its laid-down version does not, this comparison fails.
            EXPECT_EQ(OwnGlyph(name).pixmap(side, side).toImage(), drawn(path, side))
                << name.toStdString() << side;
        }
    }
    EXPECT_TRUE(LaidDownGlyph(QStringLiteral("zw-no-such-glyph"), 16).isNull());
}

} // namespace
