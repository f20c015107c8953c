#pragma once
// The budget module's yearly closing (option 2902003): opens only on the state the
// closing needs (the budget month R, the budget period one year behind the fiscal one);
// asks whether the projected budget becomes the new budget before its transaction
// begins, then closes the year through BudgetClosing::closeYear in the module's mode. It
// stays open after a run, its button disabled after a success.
#include "ClosingScreen.h"

class prfpciepre : public ClosingScreen {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("2902003");
    static inline const QString kScreen = QStringLiteral("prfpciepre");
    explicit prfpciepre(QWidget* parent = nullptr);

protected:
    bool load() override;
    void run() override;

private:
    QLabel* lbta04 = nullptr;
};
