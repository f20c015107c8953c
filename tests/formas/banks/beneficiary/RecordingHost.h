#pragma once
// A scripted stand-in for the screen the transfer checks change: it records what a check
// tells, asks and does (the members' bank-account screen, a bank chosen, the cheque),
// answers the question and the accounts screen as scripted.
#include "formas/banks/beneficiary/TransferCheck.h"

#include <QStringList>
#include <functional>

struct RecordingHost : beneficiary::TransferHost {
    bool answerYes = true;
    bool accountsScreenAccepts = true;
    std::function<void()> onAccountsScreen;   // what the user does in it
    QString first = QStringLiteral("01");     // the first bank of the screen's list
    QString chequeStep = QStringLiteral("CKS");
    QStringList told, asked, steps;
    void tell(const bankdocs::Message& m) override { told << m.text; }
    bool askYesNo(const QString& text, const QString&) override {
        asked << text;
        return answerYes;
    }
    bool openMemberAccounts(const QString& member) override {
        steps << QStringLiteral("asfpctaban:") + member;
        if (onAccountsScreen) onAccountsScreen();
        return accountsScreenAccepts;
    }
    void chooseBank(const QString& bank) override { steps << QStringLiteral("bank:") + bank; }
    QString firstBank() const override { return first; }
    void chooseCheque() override { steps << chequeStep; }
};
