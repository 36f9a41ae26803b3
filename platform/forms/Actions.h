#pragma once
// Actions: one command with its caption, hint, shortcut, glyph and enabled
// state, shared by the menu items and buttons bound to it. An action list
// groups them by category; the standard window actions work on the MDI
// frame that owns them and are enabled only while it has a child.
#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/forms/Menus.h"

class TActionList;
class TForm;
class TImageList;

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner);
    // Its clients drop it.
    ~TAction() override;
    String ClassName() const override { return "TAction"; }

    TActionList* ActionList() const { return list_; }
    void SetActionList(TActionList* list);

    String Category;
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    // "Short|Long": the short part is the tool tip, the long one the status line.
    const String& Hint() const { return hint_; }
    void SetHint(const String& hint);
    // An index into the list's images; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnExecute;
    // Asked whenever the action's state may have changed.
    TNotifyEvent OnUpdate;

    // Runs the command unless the action is disabled; true when it ran.
    virtual bool Execute();
    // Brings the enabled state up to date.
    virtual void Update();

    // For the controls bound to the action: told of every change, and when it goes.
    using ClientChange = std::function<void()>;
    void AddClient(const void* client, ClientChange changed, ClientChange gone);
    void RemoveClient(const void* client);

private:
    void Changed();

    struct Client {
        const void* id;
        ClientChange changed;
        ClientChange gone;
    };
    TActionList* list_ = nullptr;
    String caption_;
    String hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    bool enabled_ = true;
    std::vector<Client> clients_;
};

class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner);
    ~TActionList() override;
    String ClassName() const override { return "TActionList"; }

    TImageList* Images = nullptr;
    int ActionCount() const { return int(actions_.size()); }
    TAction* Actions(int index) const { return actions_.at(size_t(index)); }

private:
    friend class TAction;
    std::vector<TAction*> actions_;
};

// A window command on the MDI frame among the action's owners.
class TWindowAction : public TAction {
public:
    // Disabled from the start unless its frame has a child.
    explicit TWindowAction(TComponent* owner);
    bool Execute() override;
    void Update() override;

protected:
    virtual void ExecuteOn(TForm& frame) = 0;

private:
    TForm* Frame() const;
};

class TWindowCascade : public TWindowAction {
public:
    using TWindowAction::TWindowAction;
    String ClassName() const override { return "TWindowCascade"; }

protected:
    void ExecuteOn(TForm& frame) override;
};

class TWindowTileHorizontal : public TWindowAction {
public:
    using TWindowAction::TWindowAction;
    String ClassName() const override { return "TWindowTileHorizontal"; }

protected:
    void ExecuteOn(TForm& frame) override;
};

class TWindowTileVertical : public TWindowAction {
public:
    using TWindowAction::TWindowAction;
    String ClassName() const override { return "TWindowTileVertical"; }

protected:
    void ExecuteOn(TForm& frame) override;
};

class TWindowMinimizeAll : public TWindowAction {
public:
    using TWindowAction::TWindowAction;
    String ClassName() const override { return "TWindowMinimizeAll"; }

protected:
    void ExecuteOn(TForm& frame) override;
};

class TWindowArrange : public TWindowAction {
public:
    using TWindowAction::TWindowAction;
    String ClassName() const override { return "TWindowArrange"; }

protected:
    void ExecuteOn(TForm& frame) override;
};
