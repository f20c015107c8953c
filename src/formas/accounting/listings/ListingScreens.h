#pragma once
// The listing screens of the ledger's reports menu.
class ScreenRegistry;

void registerAccountingListings(ScreenRegistry& registry);
