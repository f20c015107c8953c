#pragma once
// The transfers' capture form ("Captura datos"): the origin account ("Cuenta Sale:") and
// the destination account ("Cuenta Entra:"), each typed in the chart's mask or chosen in
// its search; "accept" hands both to the main form, "back" shows it again unchanged.
#include "clases/forms/frmformsimple.h"

#include <functional>

class QPushButton;
class txtcuecont;

class frmcapdat : public frmformsimple {
    Q_OBJECT
public:
    explicit frmcapdat(QWidget* parent = nullptr);

    txtcuecont* originBox() const { return Txtcuecont1; }
    txtcuecont* destinationBox() const { return Txtcuecont2; }
    // Empties both boxes (the main form's hand button does it before showing the form).
    void clearAccounts();
    // The account of a box, trimmed; empty when it holds only the mask's dashes.
    static QString accountOf(const txtcuecont* box);

    // The main form's searches: the side (1 origin, 2 destination) and the box to fill.
    std::function<void(int side, txtcuecont* box)> onSearch;

signals:
    void accepted(const QString& origin, const QString& destination);
    void back();

private:
    txtcuecont* Txtcuecont1;
    txtcuecont* Txtcuecont2;
    QPushButton* cmdaplica;
    QPushButton* cmdsalir;
};
