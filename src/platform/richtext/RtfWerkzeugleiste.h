#pragma once
// A toolbar with font name and size boxes and the formatting actions of an
// RtfEditor; the boxes show the font at the caret.

#include <QToolBar>

class QComboBox;
class QFontComboBox;
class RtfEditor;
class RtfEditorAktionen;

class RtfWerkzeugleiste : public QToolBar {
    Q_OBJECT
public:
    RtfWerkzeugleiste(RtfEditor* editor, RtfEditorAktionen* aktionen, QWidget* eltern = nullptr);

    QFontComboBox* schriftart() const { return m_schriftart; }
    QComboBox* schriftgroesse() const { return m_groesse; }

private:
    void zeigeSchrift();

    RtfEditor* m_editor;
    QFontComboBox* m_schriftart;
    QComboBox* m_groesse;
};
