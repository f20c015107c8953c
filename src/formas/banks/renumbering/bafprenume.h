#pragma once
// Renumbering of cheques (bafprenume): the cheques "I", "A" or "N" of the chosen account
// created within the renumbering window, highest first, with the account's currency; the
// "Moneda:" label (the chosen bank's first account's currency); the run
// (ChequeRenumbering) gives the marked cheques new numbers and annuls the old ones.
#include "formas/banks/runs/BankMarkRunScreen.h"

class QLabel;

class bafprenume : public BankMarkRunScreen {
    Q_OBJECT
public:
    explicit bafprenume(QWidget* parent = nullptr);
    // prp_ctipasient, prp_cnumasient: the entry the last run wrote last.
    QString prp_ctipasient, prp_cnumasient;

protected:
    bool load() override;
    bool readRows(Cursor* out) override;
    bool run(const std::vector<int>& marked) override;

private:
    // The currency of the chosen bank's first account into "Moneda:".
    void showCurrency();

    QLabel* lblmoneda;
    QString cmonelocal;   // client 0020, read at opening
};
