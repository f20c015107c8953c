#pragma once
// The credit availability of the member on the inquiry (asfpdispon; asfpdispof for
// client 0186 is the same screen): opened by the inquiry's option "Disponible de
// créditos" with the member id and the inquiry's main form. It lists the lines offered
// in curcrcodlinea and shows either availability view, both members of the inquiry's
// form group over its work cursors. Opened without a member or without the inquiry, it
// refuses.
#include "AvailabilityViews.h"
#include "CreditAvailability.h"
#include "FormsInquiry.h"
#include "clases/forms/frmsimplenor.h"

#include <QPointer>


class asfpdispon : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpdispon(QWidget* parent = nullptr);

    frmdispocredi* oneLineView() const { return m_one; }
    frmtodasdispo* allLinesView() const { return m_all; }
    // The availability for that line into the one-line view, which is shown.
    void showLine(const QString& code);
    // The summary of all lines into the all-lines view, which is shown.
    void showAllLines();

    static const QString kNoMember;

protected:
    bool init() override;

private:
    availability::CreditAvailability calculator();
    availability::CreditAvailability::Member member() const;

    // The inquiry that opened it, while its widget lives.
    inquiry::FormsInquiry* m_main = nullptr;
    QPointer<QWidget> m_mainWidget;
    QPointer<frmdispocredi> m_one;
    QPointer<frmtodasdispo> m_all;
    QString m_memberId;
};
