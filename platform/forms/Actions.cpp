/*
 * Holds a command's state and passes changes on to the clients bound to it. Most setters store a
 * value and call Changed, which runs the clients' callbacks. Execute runs Update first, so
 * OnUpdate can still disable the command. Lists and actions point at each other without ownership,
 * and either destructor cuts the link. Window actions take their enabled state from the nearest
 * MDI frame among their owners.
 */
#include "platform/forms/Actions.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/MdiClient.h"

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() {
    SetActionList(nullptr);
    // Moved out first, so a callback that calls RemoveClient does not change the vector being
    // walked.
    const std::vector<Client> clients = std::move(clients_);
    for (const Client& c : clients) c.gone();
}

void TAction::SetActionList(TActionList* list) {
    if (list_) {
        auto& actions = list_->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    list_ = list;
    if (list_) list_->actions_.push_back(this);
    Changed();
}

void TAction::SetCaption(const String& caption) {
    caption_ = caption;
    Changed();
}

void TAction::SetHint(const String& hint) {
    hint_ = hint;
    Changed();
}

void TAction::SetImageIndex(int index) {
    imageIndex_ = index;
    Changed();
}

void TAction::SetShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    Changed();
}

void TAction::SetEnabled(bool enabled) {
    // Update runs before each Execute, so an unchanged state must not notify the clients again.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

bool TAction::Execute() {
    Update();
    if (!enabled_ || !OnExecute) return false;
    OnExecute(this);
    return true;
}

void TAction::Update() {
    if (OnUpdate) OnUpdate(this);
}

void TAction::AddClient(const void* client, ClientChange changed, ClientChange gone) {
    // Adding the same client twice replaces its callbacks.
    RemoveClient(client);
    clients_.push_back({client, std::move(changed), std::move(gone)});
}

void TAction::RemoveClient(const void* client) {
    clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.id == client; }),
                   clients_.end());
}

void TAction::Changed() {
    // Walks a copy, as a callback may add or remove clients.
    for (const Client& c : std::vector<Client>(clients_)) c.changed();
}

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
    // SetActionList erases from actions_, hence the copy.
    for (TAction* action : std::vector<TAction*>(actions_)) action->SetActionList(nullptr);
}

TWindowAction::TWindowAction(TComponent* owner) : TAction(owner) { TWindowAction::Update(); }

TForm* TWindowAction::Frame() const {
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TForm*>(c); form && form->FormStyle() == fsMDIForm) return form;
    return nullptr;
}

bool TWindowAction::Execute() {
    Update();
    TForm* frame = Frame();
    if (!Enabled() || !frame) return false;
    // A handler replaces the standard command.
    if (OnExecute) OnExecute(this);
    else ExecuteOn(*frame);
    return true;
}

void TWindowAction::Update() {
    const TForm* frame = Frame();
    SetEnabled(frame && frame->MDIChildCount() > 0);
    // Runs last, so OnUpdate can override the state just set.
    TAction::Update();
}

void TWindowCascade::ExecuteOn(TForm& frame) { frame.Cascade(); }

void TWindowTileHorizontal::ExecuteOn(TForm& frame) {
    frame.TileMode = tbHorizontal;
    frame.Tile();
}

void TWindowTileVertical::ExecuteOn(TForm& frame) {
    frame.TileMode = tbVertical;
    frame.Tile();
}

void TWindowMinimizeAll::ExecuteOn(TForm& frame) { frame.MdiClient()->MinimizeAll(); }

void TWindowArrange::ExecuteOn(TForm& frame) { frame.ArrangeIcons(); }
