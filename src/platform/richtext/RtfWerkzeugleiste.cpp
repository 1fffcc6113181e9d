/*
 * Builds a format toolbar with a font box, an editable size box and the editor's bold, italic,
 * underline and alignment actions. The boxes apply their choice to the editor and follow its
 * current character format through zeigeSchrift.
 */
#include "platform/richtext/RtfWerkzeugleiste.h"

#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/RtfEditorAktionen.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QSignalBlocker>

RtfWerkzeugleiste::RtfWerkzeugleiste(RtfEditor* editor, RtfEditorAktionen* aktionen, QWidget* eltern)
    : QToolBar(QStringLiteral("Format"), eltern),
      m_editor(editor),
      m_schriftart(new QFontComboBox(this)),
      m_groesse(new QComboBox(this))
{
    // Editable, so sizes not in the list can be typed.
    m_groesse->setEditable(true);
    for (int punkte : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        m_groesse->addItem(QString::number(punkte));
    addWidget(m_schriftart);
    addWidget(m_groesse);
    addSeparator();
    addActions({aktionen->fett, aktionen->kursiv, aktionen->unterstrichen});
    addSeparator();
    addActions({aktionen->links, aktionen->zentriert, aktionen->rechts, aktionen->blocksatz});

    connect(m_schriftart, &QFontComboBox::textActivated, editor, &RtfEditor::setzeSchriftart);
    connect(m_groesse, &QComboBox::textActivated, editor, [editor](const QString& text) {
        // Parsed as German, so "10,5" gives 10.5; text that is not a number gives 0.
        editor->setzeSchriftgroesse(QLocale(QLocale::German).toDouble(text));
    });
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &RtfWerkzeugleiste::zeigeSchrift);
    zeigeSchrift();
}

void RtfWerkzeugleiste::zeigeSchrift()
{
    // Properties the caret's format leaves unset are taken from the document's default font.
    const QFont schrift = m_editor->currentCharFormat().font().resolve(m_editor->document()->defaultFont());
    // Keeps the boxes from emitting signals while they are being set.
    const QSignalBlocker sperre1(m_schriftart);
    const QSignalBlocker sperre2(m_groesse);
    m_schriftart->setCurrentFont(schrift);
    // Written in the same German form it is parsed in, e.g. 10.5 as "10,5".
    m_groesse->setEditText(QLocale(QLocale::German).toString(schrift.pointSizeF()));
}
