#pragma once
// The bank book of an account's reconciliation month (option 1309005): choosing an
// account reads its month's documents with the bank statement's texts into Libros; the
// print button (right 5, a refusal audited "20") prints them through bafrlibcon.
//
// Controls (objectName): bancos_cuentas, nmesconcil, MesActivo, BARRA, Botonimpresora1,
// Cmdsalirforma1.
#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class bancos_cuentas;
class botonimpresora;
class txttexcarc;
class xpprogressbar;

class bafrlibcon : public frmformsimple {
    Q_OBJECT
public:
    explicit bafrlibcon(QWidget* parent = nullptr);

    // The run of a chosen account; false when the choice was refused or nothing was found.
    bool accountChosen();
    const Cursor& libros() const { return m_libros; }

protected:
    bool load() override;
    bool init() override;

private:
    void print();

    bancos_cuentas* m_picker;
    txttexcarc *nmesconcil, *MesActivo;
    xpprogressbar* BARRA;
    botonimpresora* Botonimpresora1;
    Cursor m_libros;
};
