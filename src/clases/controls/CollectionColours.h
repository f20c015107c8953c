#pragma once
// The colour choice of a collection screen: the six options of the colour-code table
// (clases/forms/ColourCodes.h), hidden until asked for, with their close button and the
// sample painted in the chosen colour.
#include <QString>
#include <QWidget>

class QFrame;
class QPushButton;
class optiongroupqx;


// The colour choice: the button that shows the six colour options with their close
// button, the options (hidden until asked for) and the sample of the colour shown. The
// names of its controls and the button's tip are the screen's.
class CollectionColourChoice : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString button;   // "Color para la gestión"
        QString options;
        QString close;    // "Cerrar"
        QString swatch;
        QString buttonTip;
    };
    CollectionColourChoice(const Names& names, QWidget* parent = nullptr);

    // The chosen colour's code; "0" when none is chosen.
    QString code() const;
    // Chooses the colour of a code (none for "0" or another value) and paints the sample.
    void setCode(const QString& code);
    void setButtonEnabled(bool enabled);
    // Hides the options and their close button.
    void hideChoice();
    void showChoice();

    QPushButton* button() const { return m_button; }
    optiongroupqx* options() const { return m_options; }
    QPushButton* closeButton() const { return m_close; }
    QFrame* swatch() const { return m_swatch; }

signals:
    // The user chose a colour (its code).
    void chosen(const QString& code);

private:
    void paint(const QString& code);

    QPushButton* m_button;
    optiongroupqx* m_options;
    QPushButton* m_close;
    QFrame* m_swatch;
};
