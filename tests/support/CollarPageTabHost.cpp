/*
 * Puts a collar page on a window and makes the tab picked in its chooser the one that TabHost's
 * helpers act on, through view_. openPage must run before openTab or chooserLabels, which both
 * read page_.
 */
#include "support/CollarPageTabHost.h"

#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "tabs/TabView.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>

namespace kelmaro::test {

CollarPage* CollarPageTabHost::openPage(qint64 collarId) {
    page_ = new CollarPage(collarId);
    showPage(page_);
    EXPECT_TRUE(waitUntil([this] { return page_->state()->isLoaded() && page_->body()->current() != nullptr; }));
    return page_;
}

TabView* CollarPageTabHost::openTab(const QString& label) {
    // Cleared first, so that a failed pick leaves no earlier tab to be acted on by mistake. It is
    // set again only after the wait for the tab to start and be ready, even if that wait timed out
    // and failed the test.
    view_ = nullptr;
    EXPECT_TRUE(choose(page_->tabSelect(), label)) << label.toStdString() << " in " << chooserLabels().join(", ").toStdString();
    auto* view = qobject_cast<TabView*>(page_->body()->current());
    EXPECT_NE(view, nullptr) << label.toStdString() << " shows no tab view";
    if (!view) return nullptr;
    EXPECT_TRUE(waitUntil([view] { return view->state()->isStarted() && view->state()->isReady(); }));
    view_ = view;
    return view;
}

QStringList CollarPageTabHost::chooserLabels() const {
    QStringList labels;
    for (const PickListItem& item : page_->tabSelect()->items()) labels << item.label;
    return labels;
}

}  // namespace kelmaro::test
