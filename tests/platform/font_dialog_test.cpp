// The system's font dialog with its colour choice, shown for real.
#include "platform/font_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zw::platform;

namespace {

// Works the font dialog once it is up, then confirms or cancels it.
void WhenTheDialogIsUp(const std::function<void(QFontDialog*)>& act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFontDialog*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        ADD_FAILURE() << "no font dialog is up";
    });
}

TEST(FontDialog, TheColourIsChosenBesideTheFontAndOfferedAgainNextTime) {
    FontDialog dialog;
    EXPECT_EQ(dialog.Font.color, QColor(Qt::black));
    dialog.Font.font = QFont(QStringLiteral("DejaVu Sans"), 11);
    WhenTheDialogIsUp([](QFontDialog* shown) {
        auto* colour = shown->findChild<QComboBox*>(QStringLiteral("FontColor"));
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->currentText(), "Schwarz");
        colour->setCurrentIndex(colour->findText(QStringLiteral("Rot")));
        shown->accept();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Font.color, QColor(Qt::red));
    EXPECT_EQ(dialog.Font.font.pointSize(), 11);

    // Cancelled, the dialog keeps what it had; it opens on the colour chosen.
    WhenTheDialogIsUp([](QFontDialog* shown) {
        auto* colour = shown->findChild<QComboBox*>(QStringLiteral("FontColor"));
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->currentText(), "Rot");
        colour->setCurrentIndex(colour->findText(QStringLiteral("Blau")));
        shown->reject();
    });
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Font.color, QColor(Qt::red));
}

} // namespace
