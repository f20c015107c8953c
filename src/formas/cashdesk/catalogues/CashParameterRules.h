#pragma once
// The checks of the cash parameters (caparametr) as data: what leaving a number box
// refuses and what follows, and the lists the save requires, in their order.
#include <QHash>
#include <QString>
#include <vector>

namespace cashdesk {

// What a refused number box does after its message.
enum class FieldRefusal {
    KeepFocus,        // the value stays, the focus too
    OneKeepFocus,     // the value becomes 1, the focus stays
    OneMoveOn,        // the value becomes 1, the focus moves on
};

struct CashFieldCheck {
    const char* column;
    qint64 lowest;      // the smallest value accepted
    const char* message;
    FieldRefusal then;
};
const std::vector<CashFieldCheck>& cashFieldChecks();
// The check of a column, or null when the column has none.
const CashFieldCheck* cashFieldCheck(const QString& column);

struct CashRequired {
    const char* column;
    const char* message;
};
// The save's required lists, in the order they are tested.
const std::vector<CashRequired>& cashRequiredFields();
// The first required column left empty (by the values the controls hold), or null.
const CashRequired* firstMissingCashField(const QHash<QString, QString>& values);

// The order of a product withdrawal, from the option chosen (1, 2, 3) and back.
QString withdrawalOrderCode(int option);
int withdrawalOrderOption(const QString& code);

// The columns other processes advance while the screen shows the row: written only when
// the user changed them and they still hold the value shown.
QStringList guardedCashColumns();

}  // namespace cashdesk
