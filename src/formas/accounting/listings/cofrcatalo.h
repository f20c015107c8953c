#pragma once
// The chart-of-accounts listing (option 0010302): the accounts of an optional range with
// one kind of balance (before the month, the month's, accumulated, none), optionally only
// the active ones, those of cost centres, or the active ones without the parents whose
// sub-accounts are all inactive, and optionally without the zero balances. The rows come
// from ChartListing; the screen keeps the choices consistent and prints corecatacc or
// corecatacn after the print right.
//
// Controls (objectName): txtcuenta1, TxtDesCue1, Botonbuscacuenta4, txtcuenta2,
// TxtDesCue2, Botonbuscacuenta3, opgsaldos (opgSaldoAnter, opgsaldomensu, opgsaldoactua,
// opgsinsaldo), chksaldocero, chkactivo, chkmayornoac, ckb_Ccosto, cmdaceptar,
// Cmdsalirforma1.
//
// The public variables the layouts read, declared while the screen is open:
// vpbn_tipodocume, vpbc_nombremov0103, vpbn_tipodocu1_0103, vpbn_tipodocu2_0103,
// vpbn_sumaregist0103, vpbn_totsaldos0103.
#include "ChartListing.h"
#include "clases/forms/frmsimplenor.h"

class FieldPanel;
class botonimpresora;
class checkboxqx;
class optiongroupqx;
class txtcuecont;

class cofrcatalo : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kCursor = QStringLiteral("Cur_Cocata_0103");
    static inline const QString kOption = QStringLiteral("0010302");

    explicit cofrcatalo(QWidget* parent = nullptr);

    // The choices of the screen as the listing takes them.
    ChartListing::Input input() const;
    // The print button's run: true when the report was shown.
    bool print();

    bool prp_caltercuen = false;
    bool prp_existefuncion = false;

protected:
    bool init() override;

private:
    void checkAccount(txtcuecont* box);

    FieldPanel* m_fields;
    txtcuecont *txtcuenta1, *txtcuenta2;
    optiongroupqx* opgsaldos;
    checkboxqx *chksaldocero, *chkactivo, *chkmayornoac, *ckb_Ccosto;
    botonimpresora* cmdaceptar;
};
