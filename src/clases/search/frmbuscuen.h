#pragma once
// The account look-up over the chart of accounts (cocatalogo): posting accounts only by
// default (filtro_cuenta), in number or description order. In number order the search
// box takes the chart's account mask and the typed digits are given the mask's
// separators before the rows are read.
#include "frmbusquesql.h"

class frmbuscuen : public frmbusquesql {
    Q_OBJECT
public:
    explicit frmbuscuen(QWidget* parent = nullptr);
    // The condition on cocatalogo ("cauxiliarc = 'S'" unless set) and its values.
    QString filtro_cuenta = QStringLiteral("cauxiliarc = 'S'");
    Params filtro_params;

    // As the base, after checking that the chart exists (a message when it does not). The
    // order list is the chart's number (under the session's account mask) and its
    // description, unless the screen gave one of its own.
    bool init() override;

protected:
    QString searchValue() const override;
};
