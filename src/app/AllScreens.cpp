#include "AllScreens.h"

#include "formas/accounting/AccountingScreens.h"
#include "formas/banks/BanksScreens.h"
#include "formas/cashdesk/CashdeskScreens.h"
#include "formas/credit/CreditScreens.h"
#include "formas/members/MembersScreens.h"
#include "formas/payroll/PayrollScreens.h"
#include "formas/savings/catalogue/ProductsScreens.h"
#include "formas/savings/SavingsScreens.h"
#include "formas/statements/StatementsScreens.h"

void registerAllScreens(ScreenRegistry& registry) {
    registerAccountingScreens(registry);
    registerMembersScreens(registry);
    registerSavingsScreens(registry);
    registerCreditScreens(registry);
    registerProductsScreens(registry);
    registerBanksScreens(registry);
    registerPayrollScreens(registry);
    registerCashdeskScreens(registry);
    registerStatementsScreens(registry);
}
