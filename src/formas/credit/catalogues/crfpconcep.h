#pragma once
// Credit transaction concepts: the catalogue screen of crconcepto on cmgmantenimie.
//
// A concept numbers its credit transactions with its own counter ("Normal") or with one
// of the ten global counters of the product parameters ("Global", a button this screen
// keeps hidden, so concepts are created with normal numbering); the numbering is written
// only when the concept is created. Its ledger account is editable only while the
// accounting parameters let the auxiliary modules change accounts (coparametr.cmodctacon
// "S"), and must then be a posting account of the chart.
//
// Controls (objectName: column):
//   txtccodconcep  ccodconcep, 4, padded with "0" when left; a new concept proposes
//                  fun_proximo's code          txtcdetaconce  cdetaconce, 30
//   Optcnormaglob  cnormaglob ("Normal" S / "Global" N, hidden)
//   txtnconsecnom  nconsecnom, ten digits       Cmbcnumeconse  cnumeconse (hidden list of
//                                                              CurConse_0603)
//   Txtccuentacon  ccuentacon, with cmdBuscar (posting accounts) and txtcdescripci
//   txtdfechacrea, txtdfechamodi  the dates     chkcmodicuent  cmodicuent
//   EdtObserva     cobservaci, stored as its first 250 characters
#include "clases/forms/CatalogueScreen.h"

class crfpconcep : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpconcep(QWidget* parent = nullptr);

    // coparametr.cmascaraco, read when the screen opens.
    QString prp_mascara_cta;
    // Reads the account mask; on failure shows why and answers false (the screen opens
    // all the same).
    bool met_mascaracta();
    // The description of a posting account of the chart; empty when there is none.
    static QString met_busca_desc_cta(const QString& account);
    // Whether the account box is open in the current edit (cmodctacon "S").
    bool accountEditable() const { return m_accountEditable; }

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

protected:
    bool load() override;
    bool firstSaveChecks() override;
    bool moreSaveChecks() override;
    Value columnValue(const QString& column) const override;

private:
    void openAccount();
    void loadCounters();
    QString counterName() const;

    class QLineEdit* m_description = nullptr;
    bool m_accountEditable = false;
    QString m_storedCounter;
};
