/*
 * Looks up a posting account and hands the accepted code to the chart screen. init() fills in the
 * global account mask when it is still blank, before the base window starts. On keyAccepted,
 * handOver() stores the code and a flag in public variables and then calls the chart screen if one
 * is open.
 */
#include "cofpbuscue.h"

#include "clases/forms/PublicVariables.h"
#include "core/Text.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QMetaObject>

namespace {

// The open chart-of-accounts screen, wherever it stands among the windows.
QWidget* openChartScreen() {
    const QString name = QString::fromLatin1(cofpbuscue::kChartScreen);
    // The chart may be a window itself or sit inside one, so both cases are tested.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name) return top;
        if (auto* inner = top->findChild<QWidget*>(name)) return inner;
    }
    return nullptr;
}

}  // namespace

cofpbuscue::cofpbuscue(QWidget* parent) : frmbuscuen(parent) {
    setObjectName(QStringLiteral("cofpbuscue"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(420, 360);
    filtro_cuenta = QStringLiteral("cauxiliarc = ?");
    filtro_params = {QStringLiteral("S")};
    prp_ordentablas = QStringLiteral("ccuentacon");
    connect(this, &frmbusquesql::keyAccepted, this, &cofpbuscue::handOver);
}

bool cofpbuscue::init() {
    if (globals().vpbc_imputmasca.trimmed().isEmpty()) {
        if (Connection* c = dbOrNull()) {
            const QString mask = text::rtrim(c->scalar(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1")).toString());
            if (!mask.isEmpty()) {
                globalsForUpdate().vpbc_imputmasca = mask;
                globalsForUpdate().vpbn_lenmascara = int(mask.size());
            }
        }
    }
    return frmbuscuen::init();
}

void cofpbuscue::handOver(const Value& account) {
    // Both variables are set before the call, because a direct connection runs buscacuenta()
    // inside invokeMethod.
    PublicVariables::set(QStringLiteral("vpbc_valorllave"), account.toString());
    PublicVariables::set(QStringLiteral("vpbc_eviabuscar"), true);
    if (QWidget* chart = openChartScreen()) QMetaObject::invokeMethod(chart, "buscacuenta", Qt::DirectConnection);
}
