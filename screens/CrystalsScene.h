#pragma once
#include <vector>

#include "data/Utils.h"
#include "host/Weak.h"
#include "screens/MenuScreen.h"

class CrystalsBox;
class ScrollItem;

// The coin shop: three coin packs bought with real money through the host's store, the stored
// balance above them, and a coin burst when a purchase completes. Before the first purchase the
// packs are the doubled offers. While open it is the bridge's delegate; when it closes, the
// delegate it replaced is put back.
class CrystalsScene : public MenuScreen {
  public:
    static constexpr int kCloseTag = -99;
    static constexpr int kFirstPackId = 601;
    static constexpr int kPackCount = 3;
    static constexpr float kBoxDrop = 80;    // the coin box's top below the safe top
    static constexpr float kListDrop = 220;  // the list's top line below the safe top
    static constexpr int kBurstZ = 99;

    static engine::Scene* createScene() { return createMenuScene<CrystalsScene>(); }
    bool init() override;
    const char* typeName() const override { return "CrystalsScene"; }
    void cleanup() override;

    // (Re)builds the pack cells from fresh records: prices and offers change.
    void refreshPage();
    void itemPressed(ScrollItem* cell, int id);
    // The close button and the back key.
    void closePage();
    // The purchase flow's notifications.
    void iapCompleted();
    void iapFailed() {}

    CrystalsBox* coinBox = nullptr;
    std::vector<ItemRecord> items;

  private:
    bool addCoinBox();
    void listenForPurchases();
    void giveDelegateBack();

    Weak<WrapperXDelegate> previousDelegate_;
};
