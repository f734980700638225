#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zw::platform {

class SingleLineEdit;

// What the find and replace dialogs report with each event.
enum FindOption : int {
    frDown = 1,       // towards the end of the text; otherwise towards its start
    frMatchCase = 2,  // upper and lower case differ
    frWholeWord = 4,  // only a word of its own
    frReplace = 8,    // the event came from "&Ersetzen"
    frReplaceAll = 16 // the event came from "&Alle ersetzen"
};
using FindOptions = int; // a combination of FindOption values

// The modeless find dialog ("Suchen"): a search text of at most 255
// characters on one line, whole word, match case and the direction, with
// "&Weitersuchen" and "Abbrechen". It stays open while the person works in
// its owner; Escape and "Abbrechen" close it. It keeps its contents for its
// whole life and starts with frDown only.
class FindDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int MaxTextLength = 255;

    explicit FindDialog(QWidget* owner);

    QString FindText() const;
    void SetFindText(const QString& text);
    // The options as the controls stand, with frReplace or frReplaceAll set
    // while the event of that button is being reported.
    FindOptions Options() const;
    void SetOptions(FindOptions options);

    // Shows the dialog, or brings it to the front when it is open already.
    void Execute();

    // The controls, by their captions.
    QLabel* FindLabel = nullptr;
    SingleLineEdit* FindEdit = nullptr;
    QCheckBox* WholeWordBox = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QGroupBox* DirectionBox = nullptr;
    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* CancelButton = nullptr;

  signals:
    // "&Weitersuchen" was pressed; sender is this dialog.
    void Find(zw::platform::FindDialog* sender);

  protected:
    // With the replace row and its two buttons, for ReplaceDialog.
    FindDialog(QWidget* owner, bool withReplace);

    // Reports the event of a replace button, with its flag in Options().
    void RaiseWith(FindOption button);
    virtual void RaiseReplace() {}

  private:
    FindOption raising_ = FindOption(0);
};

// The modeless replace dialog ("Ersetzen"): the find dialog with a
// replacement of at most 255 characters and "&Ersetzen" and "&Alle
// ersetzen", which raise Replace with frReplace or frReplaceAll in Options().
class ReplaceDialog : public FindDialog {
    Q_OBJECT
  public:
    explicit ReplaceDialog(QWidget* owner);

    QString ReplaceText() const;
    void SetReplaceText(const QString& text);

    QLabel* ReplaceLabel = nullptr;
    SingleLineEdit* ReplaceEdit = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

  signals:
    // "&Ersetzen" or "&Alle ersetzen" was pressed; sender is this dialog.
    void Replace(zw::platform::ReplaceDialog* sender);

  private:
    void RaiseReplace() override;
};

} // namespace zw::platform
