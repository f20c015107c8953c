#pragma once
// Cheques in transit (bafpcktran): the applied cheques of the chosen account not delivered
// ("No entregados") or delivered within the reversal window ("Entregados"), ordered by
// number or beneficiary, descending or ascending; the find box "Buscar Documento"; the
// run (ChequeDelivery) delivers the marked cheques or reverses their delivery.
#include "ChequeDelivery.h"
#include "formas/banks/runs/BankMarkRunScreen.h"

class optiongroupqx;
class txttexcarc;

class bafpcktran : public BankMarkRunScreen {
    Q_OBJECT
public:
    explicit bafpcktran(QWidget* parent = nullptr);
    delivery::DeliveryFilter filter() const;

protected:
    bool load() override;
    bool readRows(Cursor* out) override;
    bool run(const std::vector<int>& marked) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Goes to the listed cheque typed in the find box ("Documento No Encontrado."), the box emptied.
    void findDocument();

    optiongroupqx *opgtransito, *opgorden, *opgtipoorden;
    txttexcarc* documento;
};
