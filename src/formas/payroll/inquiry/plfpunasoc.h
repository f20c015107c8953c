#pragma once
// The member picker of the historic payroll: a modal dialog that hands back the member id
// last accepted (idasociado), or a blank. The id is validated on leaving its box; the
// search button opens the member search.
#include "clases/forms/frmformsimple.h"

class QPushButton;
class txttexcarc;

class plfpunasoc : public frmformsimple {
    Q_OBJECT
public:
    explicit plfpunasoc(QWidget* parent = nullptr);

    QString idasociado = QStringLiteral(" ");
    // Runs the picker modally and answers what it handed back.
    static QString pick(QWidget* parent);

    void validateId();
    void search();

private:
    txttexcarc *txtCodigoAS, *txtNombreAsoc;
    QPushButton* cmdbusqueda1;
};
