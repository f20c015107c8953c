#pragma once
// The budget module's monthly closing (option 2902002): closes the budget month through
// BudgetClosing::closeMonth in the module's mode, once the accounting month has left it;
// it opens only where the budget is closed month by month, and closes after a run.
#include "ClosingScreen.h"

class xpprogressbar;

class prfpciemes : public ClosingScreen {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("2902002");
    static inline const QString kScreen = QStringLiteral("prfpciemes");
    explicit prfpciemes(QWidget* parent = nullptr);
    QString prp_cmensaje;

protected:
    bool load() override;
    void run() override;

private:
    xpprogressbar* Xpprogressbar1;
};
