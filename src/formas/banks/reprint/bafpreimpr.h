#pragma once
// Reprint of cheques (bafpreimpr, "  Reimpresión de Movimientos Bancarios"): the printed
// cheques ("I" or "A") of the chosen account created within the reprint window, highest
// first; the run (ChequeReprint) sends the marked ones back to printing.
#include "formas/banks/runs/BankMarkRunScreen.h"

class bafpreimpr : public BankMarkRunScreen {
    Q_OBJECT
public:
    explicit bafpreimpr(QWidget* parent = nullptr);

protected:
    bool load() override;
    bool readRows(Cursor* out) override;
    bool run(const std::vector<int>& marked) override;
};
