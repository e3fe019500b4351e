// CollectionListsBuilder: the step-skin and scene pages of the collection screen. The
// collection's builder makes each page, its tab's badge and hands them over with the start
// screen's badge; these fill the page with its entries and put the list on it. A page fills
// with a scroll view ("View", its "Content" holding the cards "StairItem (i)" or
// "SceneItem (i)"), so it fits whatever rectangle the page has; a page made without one gets a
// rectangle over the collection screen below its header.
#pragma once

namespace engine {
class GameObject;
}

namespace CollectionListsBuilder {

struct ListPage {
    engine::GameObject* page = nullptr;        // the tab's page; the list component goes here
    engine::GameObject* tabBadge = nullptr;    // the badge on the page's tab
    engine::GameObject* startBadge = nullptr;  // the badge on the start screen's collection button
};

void BuildStepSkins(const ListPage& list);
void BuildScenes(const ListPage& list);

}  // namespace CollectionListsBuilder
