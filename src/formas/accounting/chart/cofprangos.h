#pragma once
// The account ranges screen: keeps corangos, one row per range of the chart of accounts
// (its type letter and number, description, first and last account and its order among
// the ranges of its letter), on the maintenance cycle of cmgmantenimie.
//
// A new range is keyed by its type and number; once the number is left, the key is
// composed and, when it is free, the other fields open. Saving refuses an existing key,
// an empty description, a first account above the last, a range that shares accounts
// with another one and an order already used by another range of the same letter. A
// range still named by an account of the chart cannot be deleted. The screen does not
// print.
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class ArrowLimitedSpinBox;
class clseditbox;
class cmbingrsql;
class cmgmantenimie;
class txtcuecont;
class txttexcarc;

class cofprangos : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cofprangos(QWidget* parent = nullptr);

    cmgmantenimie* Botonera;
    cmbingrsql* cboctiporango;
    ArrowLimitedSpinBox* spnctiporango;
    txttexcarc* txtctiporango;
    clseditbox* edtcdescripci;
    txtcuecont* txtcctainicia;
    txtcuecont* txtcctafinal;
    ArrowLimitedSpinBox* spncorderango;

    // What leaving the number does for a new range: composes the key, refuses it when a
    // range has it, else opens the other fields and moves to the description. True when
    // the key is free.
    bool composeKey();
    // The same without a word, while the type or number of a new range changes: the key
    // box shows the key and the other fields are open exactly while the key is free
    // (the refusal of a taken key waits for the number to be left).
    void showKeyState();
    // The key of the type and number chosen ("A5", "G12").
    QString chosenKey() const;

    // Maintenance callbacks.
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_validborrar() override;
    void onSearch() override;

protected:
    bool load() override;

private:
    void buildControls();
    void setDetailEnabled(bool enabled);
    void setProceso(const QString& mode);
    // A refusal of the save checks: the message with the exclamation icon.
    bool refuse(const QString& text, const QString& title);
    // 1: a range with the key exists, 0: none, -1: the read failed (shown).
    int keyExists(const QString& key);
    void onEnter();
};
