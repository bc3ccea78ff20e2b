/*
 * Builds a separate window with two read-only text views side by side and lets the user clear or
 * save them. Saving runs once per view through SaveView, which asks for a name, forces the ".txt"
 * extension, confirms a replacement and then writes the whole view in one go. The views are public
 * and start empty; their text comes from outside this class.
 */
#include "terminal/TIO_Data_Form.h"

#include "ui/Language.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/Win1252.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSaveFilter = QCoreApplication::translate("TIO_Data_Form", "Textdateien (*.txt)");

QPlainTextEdit *makeView(const QString &name, QWidget *parent)
{
    auto *view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    // Without wrapping, a long line stays on one row and scrolls sideways, so the rows match the
    // lines that are saved.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Monospace"));
    // The style hint makes Qt pick another typewriter font where no font named "Monospace" is
    // installed, which keeps the columns aligned.
    font.setStyleHint(QFont::TypeWriter);
    view->setFont(font);
    return view;
}
}  // namespace

// Qt::Window makes this a top-level window even with a parent; the parent then still owns and
// deletes it.
TIO_Data_Form::TIO_Data_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("IO_Data_Form"));
    setWindowTitle(QCoreApplication::translate("TIO_Data_Form", "IO-Data"));
    resize(800, 400);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(tr("Löschen"));
    ToolButton1->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButton2 = new QToolButton(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(tr("Speichern"));
    ToolButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ToolButton2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addWidget(ToolButton1);
    ToolBar1->addWidget(ToolButton2);
    connect(ToolButton1, &QToolButton::clicked, this, &TIO_Data_Form::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TIO_Data_Form::ToolButton2Click);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    IO_ASCII_RichEdit = makeView(QStringLiteral("IO_ASCII_RichEdit"), Splitter1);
    IO_BINAER_RichEdit = makeView(QStringLiteral("IO_BINAER_RichEdit"), Splitter1);
    Splitter1->addWidget(IO_ASCII_RichEdit);
    Splitter1->addWidget(IO_BINAER_RichEdit);
    // Spare width is shared one to two, so the binary view grows twice as much as the ASCII view.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Splitter1, 1);
    RetranslateUi();
}

void TIO_Data_Form::ToolButton1Click()
{
    IO_ASCII_RichEdit->clear();
    IO_BINAER_RichEdit->clear();
}

void TIO_Data_Form::ToolButton2Click()
{
    // Cancelling the first dialog still offers the second.
    SaveView(IO_ASCII_RichEdit, tr("IO-Daten der ASCII-Ansicht speichern..."));
    SaveView(IO_BINAER_RichEdit, tr("IO-Daten der Binär-Ansicht speichern..."));
}

// Only the last dot of the file name counts, and the folder part is copied unchanged:
// "/a.b/log.1.dat" becomes "/a.b/log.1.txt" and "/a.b/log" becomes "/a.b/log.txt". Looking for the
// dot in the whole path would cut that last one at the folder.
QString TIO_Data_Form::WithTxtExtension(const QString &fileName)
{
    const QFileInfo info(fileName);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    const QString folder = fileName.left(fileName.size() - info.fileName().size());
    return folder + name + QStringLiteral(".txt");
}

bool TIO_Data_Form::SaveView(const QPlainTextEdit *view, const QString &title)
{
    const QString chosen = Prompts().SaveFileName(title, kSaveFilter, QString());
    if (chosen.isEmpty())
        return false;
    // The check for an existing file must use the final name. The dialog only knew the name as
    // typed, which may have had another extension.
    const QString fileName = WithTxtExtension(chosen);
    if (QFileInfo::exists(fileName)
        && !Prompts().Question(QStringLiteral("Varek Device Utility"),
                               tr("Die Datei") + QStringLiteral("\n\n") + fileName + QStringLiteral("\n\n")
                                   + tr("existiert bereits! Wollen Sie die Datei ersetzen ?")))
        return false;

    // A view without text has no lines; the document still holds one empty block then.
    QByteArray bytes;
    if (!view->document()->isEmpty()) {
        // Each block is one line, empty ones included, so lines "A" and "B" become the six bytes
        // A, CR, LF, B, CR, LF. The file is opened without text mode, which would turn LF into CR
        // LF again on Windows.
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            bytes += Win1252::fromUnicode(block.text()) + "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failed open
    // or write therefore leaves an existing file as it was. An empty view writes zero bytes, which
    // equals bytes.size() and counts as success.
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        Prompts().Message(QStringLiteral("Varek Device Utility"),
                          tr("Die Datei konnte nicht erstellt/gespeichert werden!"), IPrompts::Icon::Error);
        return false;
    }
    return true;
}

void TIO_Data_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TIO_Data_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
