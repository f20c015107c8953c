/*
 * Supports a report screen at three moments: when it is listed in the menu, when its print right
 * is asked, and when its layout's values are collected. publicValues looks names up in
 * PublicVariables and converts each declared one through reportValue; nothing is kept here between
 * calls.
 */
#include "ReportPrint.h"

#include "clases/ScreenRegistry.h"
#include "clases/forms/PublicVariables.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace {

// A public variable's value as the layouts read values: numbers, dates and texts.
Value reportValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Value(v.toLongLong());
    case QMetaType::Double:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    // Other types travel as text; an invalid variant gives an empty Value, not an empty string.
    default:
        return v.isValid() ? Value(v.toString()) : Value();
    }
}

}  // namespace

namespace accountingreports {

bool mayPrint(const QString& screen, const QString& optionCode) {
    // "0109001" becomes eleven characters, the code and four blanks. Trimming first keeps a code
    // that is already padded from getting eight.
    const QString option = optionCode.trimmed() + QStringLiteral("    ");
    return mayUseOption(Dialogs::current(), globals().vpbc_codusuario, option, rights::kPrint, [&] {
        logRightDenied(screen, rights::kPrint);
        Dialogs::current().message(QStringLiteral("No posee derecho de imprimir"),
                                   QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
    });
}

ReportVariables publicValues(const QStringList& names) {
    ReportVariables out;
    for (const QString& name : names)
        if (PublicVariables::isDeclared(name)) out.set(name, reportValue(PublicVariables::value(name)));
    return out;
}

void registerReport(ScreenRegistry& registry, const QString& screen, const QString& optionCode, const QString& caption,
                    std::function<QWidget*()> make) {
    // The stored factory owns `make`, can run it repeatedly and ignores the arguments.
    registry.add({screen, optionCode, QString::fromLatin1(kMenuReportes), caption,
                  [make = std::move(make)](const QStringList&) -> QWidget* { return make(); }});
}

}  // namespace accountingreports
