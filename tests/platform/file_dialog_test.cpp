/*
 * Tests the file dialog at three levels: the conversion of filter strings, the Qt dialog built
 * from a request, and the FileDialog object that keeps its settings between runs. Real files in
 * temporary folders serve as the choices. ModalScript answers messages and, for FileDialog, takes
 * the place of the dialog and inspects the request. Dialogs built directly aren't run modally: a
 * test sets a name, calls accept and reads the result.
 */
#include "platform/file_dialog.h"

#include "common/file_contents.h"
#include "common/modal_script.h"
#include "common/read_only_folder.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zw::platform;
using zw::testing::ModalScript;

namespace {

// Labels and pattern lists alternate between the bars, and semicolons part the patterns, so this
// string gives two filters.
const QString DesignedFilter =
    QStringLiteral("Alle Dateien|*.*|Textdateien / HTML-Dateien|*.TXT;*.HTM");

// Leaves an empty file, since opening for writing alone also empties one that exists. A failed
// assertion ends only this function, and the calling test goes on.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A fileName that ends in a slash sets just the folder the dialog starts in. Without a filter the
// request has no name filters.
FileRequest Request(FileRequest::Mode mode, const QString& fileName, FileDialogOptions options,
                    const QString& filter = {}) {
    FileRequest request;
    request.mode = mode;
    request.caption = QStringLiteral("Titel");
    request.fileName = fileName;
    request.nameFilters = QtNameFilters(filter);
    request.options = options;
    return request;
}

// The names the dialog offers for choosing in its folder, sorted.
QStringList Offered(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) {
        // No file of the tests has this name, so a missing model shows in the failure output and
        // isn't mistaken for an empty folder.
        return {"<no model>"};
    }
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex item = model->index(row, 0, folder);
        // Files that don't match the name filter may stay in the model as disabled rows, so being
        // listed isn't enough to count as offered.
        if (model->flags(item) & Qt::ItemIsEnabled && !model->isDir(item)) {
            names << model->fileName(item);
        }
    }
    // The sort goes by character code, capitals first, so lists to compare with must be written in
    // that order: A.TXT before b.txt.
    names.sort();
    return names;
}

} // namespace

TEST(FileDialog, FilterStringsBecomeQtNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    // A label with an empty pattern is dropped, blanks and a trailing semicolon disappear, and a
    // missing label is replaced by the patterns as written. *.* turns into *, because Qt would
    // otherwise match only names that contain a dot.
    const Case cases[] = {
        {DesignedFilter, {"Alle Dateien (*)", "Textdateien / HTML-Dateien (*.TXT *.HTM)"}},
        {"Texte|*.txt", {"Texte (*.txt)"}},
        {"*.txt", {"*.txt (*.txt)"}},
        {"", {}},
        {"Leer||Texte| *.txt ; *.doc ;", {"Texte (*.txt *.doc)"}},
        {"|*.c;*.h", {"*.c;*.h (*.c *.h)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter.toStdString();
    }
}

TEST(FileDialog, PatternsMatchRegardlessOfCaseAndStarDotStarMatchesEveryFile) {
    QTemporaryDir folder;
    for (const char* name : {"A.TXT", "b.txt", "c.Htm", "ohne", "e.dat"}) {
        Touch(folder.filePath(name));
    }
    const auto dialog = CreateFileDialog(
        Request(FileRequest::Mode::Open, folder.path() + "/", ofFileMustExist, DesignedFilter));
    const QStringList every{"A.TXT", "b.txt", "c.Htm", "e.dat", "ohne"};
    // QFileSystemModel reads the folder in the background, so the list is empty or partial at
    // first and has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Offered(*dialog) == every; }, 5000))
        << Offered(*dialog).join(' ').toStdString();
    // Entry 1 is the filter for text files. Its patterns are in capitals, yet b.txt and c.Htm have
    // to match.
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    const QStringList texts{"A.TXT", "b.txt", "c.Htm"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return Offered(*dialog) == texts; }, 5000))
        << Offered(*dialog).join(' ').toStdString();
    EXPECT_EQ(dialog->windowTitle(), "Titel");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
}

TEST(FileDialog, ChecksTheChosenFileAtOkAsItsOptionsSay) {
    QTemporaryDir folder;
    Touch(folder.filePath("da.txt"));
    QDir(folder.path()).mkdir("fest");
    Touch(folder.filePath("fest/fest.txt"));
    QFile::setPermissions(folder.filePath("fest/fest.txt"), QFileDevice::ReadOwner);
    // The folder is made read-only last, because the file inside couldn't be created afterwards.
    zw::testing::ReadOnlyFolder readOnly(folder.filePath("fest"));
    ASSERT_TRUE(readOnly.ok());

    const FileDialogOptions saveOptions =
        ofHideReadOnly | ofOverwritePrompt | ofPathMustExist | ofNoReadOnlyReturn;
    struct Case {
        const char* name;
        FileRequest::Mode kind;
        FileDialogOptions options;
        QString chosen;
        QString asked; // part of the message shown, or empty for none
        int answer;
        bool accepted;
    };
    using Kind = FileRequest::Mode;
    const Case cases[] = {
        {"new file", Kind::Save, saveOptions, "neu.txt", "", 0, true},
        {"overwrite yes", Kind::Save, saveOptions, "da.txt", "Möchten Sie die Datei ersetzen?",
         mrYes, true},
        {"overwrite no", Kind::Save, saveOptions, "da.txt", "Möchten Sie die Datei ersetzen?", mrNo,
         false},
        {"no prompt asked for", Kind::Save, ofPathMustExist, "da.txt", "", 0, true},
        {"read-only file", Kind::Save, saveOptions, "fest/fest.txt", "schreibgeschützt", mrOk,
         false},
        {"missing folder", Kind::Save, saveOptions, "fehlt/neu.txt", "Der Ordner existiert nicht",
         mrOk, false},
        {"open existing", Kind::Open, ofHideReadOnly | ofFileMustExist, "da.txt", "", 0, true},
        {"open read-only", Kind::Open, ofHideReadOnly | ofFileMustExist, "fest/fest.txt", "", 0,
         true},
        {"open missing", Kind::Open, ofHideReadOnly | ofFileMustExist, "fehlt.txt",
         "Die Datei wurde nicht gefunden", mrOk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        // If a case expects no message, the script stays empty and a message that does appear
        // fails the test.
        if (!c.asked.isEmpty()) {
            script.ExpectMessage(c.asked, c.answer, [&](const MessageRequest& r) {
                EXPECT_TRUE(r.text.contains(QFileInfo(c.chosen).fileName()));
            });
        }
        const auto dialog = CreateFileDialog(Request(c.kind, folder.path() + "/", c.options));
        dialog->selectFile(folder.filePath(c.chosen));
        // QFileDialog declares accept as protected, so it is called through QDialog's public slot.
        // The call is virtual and still runs the file dialog's own checks, and it returns once
        // they and their messages are done.
        QMetaObject::invokeMethod(dialog.get(), &QDialog::accept);
        // A refused choice leaves the dialog open with its result not set to Accepted, as when the
        // user answers No to overwriting.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog->selectedFiles(), QStringList{folder.filePath(c.chosen)});
        }
    }
}

TEST(FileDialog, KeepsItsSettingsAndOffersAPlainNameInTheFolderLastChosen) {
    QTemporaryDir folder;
    FileDialog dialog(FileDialog::Mode::Save);
    dialog.SetTitle("Speichern");
    dialog.SetFilter(DesignedFilter);
    dialog.SetOptions(ofOverwritePrompt);
    dialog.SetFileName(folder.filePath("erst.txt"));
    {
        ModalScript script;
        script.ExpectSaveDialog(folder.filePath("gewählt.txt"), [&](const FileRequest& r) {
            EXPECT_EQ(r.caption, "Speichern");
            EXPECT_EQ(r.fileName, folder.filePath("erst.txt"));
            EXPECT_EQ(r.nameFilters, QStringList({"Alle Dateien (*)",
                                                  "Textdateien / HTML-Dateien (*.TXT *.HTM)"}));
            EXPECT_EQ(r.options, ofOverwritePrompt);
        });
        ASSERT_TRUE(dialog.Execute(nullptr));
    }
    // The accepted choice replaces the name set before, and its folder is the one used for the
    // next plain name.
    EXPECT_EQ(dialog.FileName(), folder.filePath("gewählt.txt"));

    dialog.SetFileName("text0042.txt");
    // The first script ended with its block, so the two never wait for a dialog at the same time.
    // The empty path below stands for cancelling.
    ModalScript script;
    script.ExpectSaveDialog(
        {}, [&](const FileRequest& r) { EXPECT_EQ(r.fileName, folder.filePath("text0042.txt")); });
    EXPECT_FALSE(dialog.Execute(nullptr));
    // Cancelling leaves the plain name as it was set; the folder was added only for the request.
    EXPECT_EQ(dialog.FileName(), "text0042.txt");
}

TEST(FileDialog, TypesComeFromNamesAloneAndSizesAndDatesAreGerman) {
    QTemporaryDir folder;
    // Its content says PDF, its name says nothing.
    zw::testing::WriteAll(folder.filePath("ohne"), "%PDF-1.4\n");
    zw::testing::WriteAll(folder.filePath("gross.txt"), QByteArray(123456, 'x'));
    const auto dialog = CreateFileDialog(Request(FileRequest::Mode::Open, folder.path() + "/", 0));
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(dialog->proxyModel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Offered(*dialog).size() == 2; }, 5000));
    // Reads a cell as the dialog displays it, by way of its proxy model. QFileSystemModel's
    // columns are 1 for the size, 2 for the type and 3 for the date.
    const auto cell = [&](const char* name, int column) {
        const QModelIndex source = model->index(folder.filePath(name), column);
        return dialog->proxyModel()->mapFromSource(source).data().toString();
    };
    const QMimeDatabase mimes;
    // A name without an extension gives the general type for unknown data, although the first
    // bytes of the file would identify it as PDF.
    EXPECT_EQ(cell("ohne", 2), mimes.mimeTypeForName("application/octet-stream").comment());
    EXPECT_EQ(cell("gross.txt", 2), mimes.mimeTypeForName("text/plain").comment());
    // 123456 / 1024 = 120.5625, shown with two decimals and a German decimal comma.
    EXPECT_EQ(cell("gross.txt", 1), "120,56 KiB");
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                    .match(cell("gross.txt", 3))
                    .hasMatch())
        << cell("gross.txt", 3).toStdString();
    EXPECT_GE(dialog->width(), 800);
    EXPECT_GE(dialog->height(), 500);
}

TEST(FileDialog, ATypedNameWithDoubleQuotesIsOneFileName) {
    QTemporaryDir folder;
    // This file exists to expose splitting: Qt's dialog can read quoted parts of a typed text as
    // separate names. If it did so here, the first case would find q and ask about overwriting,
    // and the last would open q instead of reporting a missing file.
    Touch(folder.filePath("q"));
    Touch(folder.filePath("a \"b\".txt"));
    const FileDialogOptions saveOptions = ofOverwritePrompt | ofPathMustExist;
    struct Case {
        FileRequest::Mode mode;
        FileDialogOptions options;
        QString typed;
        QString asked; // part of the message shown, or empty for none
        bool accepted;
    };
    const Case cases[] = {
        {FileRequest::Mode::Save, saveOptions, "zitat \"q\" ende.txt", "", true},
        {FileRequest::Mode::Save, saveOptions, "a \"b\".txt", "ersetzen", true},
        {FileRequest::Mode::Open, ofFileMustExist, "a \"b\".txt", "", true},
        {FileRequest::Mode::Open, ofFileMustExist, "\"q\"", "nicht gefunden", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ModalScript script;
        if (!c.asked.isEmpty()) {
            // Of the messages expected here, the one about replacing a file needs a Yes to go on,
            // while the one about a missing file can only be confirmed.
            script.ExpectMessage(c.asked, c.accepted ? mrYes : mrOk);
        }
        const auto dialog = CreateFileDialog(Request(c.mode, folder.path() + "/", c.options));
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameBox, nullptr);
        // Puts the text straight into the name box, as typing does, because selectFile would
        // bypass the way a typed text is taken apart.
        nameBox->setText(c.typed);
        QMetaObject::invokeMethod(dialog.get(), &QDialog::accept);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        // After a refusal ChosenFile has to be empty, so a name that is still in the box isn't
        // taken for a choice.
        EXPECT_EQ(ChosenFile(*dialog), c.accepted ? folder.filePath(c.typed) : QString());
    }
    EXPECT_EQ(zw::testing::ReadAll(folder.filePath("q")), "");
}
