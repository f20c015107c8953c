#pragma once
// Public variables that a screen declares for others to read while it is open (a value
// its report layouts print, an answer a secondary form leaves for its caller). The
// screen that declares one releases it when it closes (ScreenForm::declarePublic).
#include <QString>
#include <QVariant>

namespace PublicVariables {

void declare(const QString& name, const QVariant& initial = {});
bool isDeclared(const QString& name);
// An undeclared name reads as an invalid QVariant; setting it declares it.
QVariant value(const QString& name);
void set(const QString& name, const QVariant& v);
void release(const QString& name);

}  // namespace PublicVariables
