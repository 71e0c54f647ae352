/*
 * Checks how components own, name and notify each other, and how a TComponentRef follows the
 * component it points to. TProbe writes its destruction and the removals it hears of into gEvents,
 * so one list shows the order across several objects. That list is shared by the tests, and those
 * that compare it empty it first. Most components are made with new and freed through their owner;
 * those that are locals have to leave their owner before it goes.
 */
#include "platform/classes/Component.h"
#include "platform/classes/ComponentRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gEvents;

// Logs its destruction and the removals it hears of, and keeps a reference
// that it clears when the referenced component goes.
class TProbe : public TComponent {
    VISTRA_CLASS(TProbe, TComponent)
    TProbe(TComponent* owner, std::string name) : TComponent(owner) { SetName(name); }
    // Name is still readable here, because the TComponent part is destroyed after this body.
    ~TProbe() override { gEvents.push_back("free " + Name()); }

    void Watch(TComponent* other)
    {
        Ref = other;
        FreeNotification(other);
    }
    TComponent* Ref = nullptr;
    int LoadedCalls = 0;

protected:
    // The component that goes has already run its own destructor body when this is heard ("free
    // List" comes before "Grid hears List go"), so only its TComponent part, such as the name, may
    // be used.
    void HandleNotification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::HandleNotification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Ref) {
            gEvents.push_back(Name() + " hears " + AComponent->Name() + " go");
            Ref = nullptr;
        }
    }
    void Loaded() override
    {
        TComponent::Loaded();
        ++LoadedCalls;
        // By the time the base Loaded has returned, the loading flag must be off, so that derived
        // code sees a finished component.
        EXPECT_FALSE(ComponentState().Contains(csLoading));
    }
};

} // namespace

TEST(Component, OwnerFreesInReverseOrderAndFindsByName)
{
    gEvents.clear();
    {
        auto* form = new TProbe(nullptr, "Form1");
        auto* a = new TProbe(form, "Button1");
        auto* b = new TProbe(form, "Edit1");
        // Owned by Edit1, not by the form, so it does not count among the form's two components.
        new TProbe(b, "Inner");
        EXPECT_EQ(form->ComponentCount(), 2);
        EXPECT_EQ(b->ComponentIndex(), 1);
        EXPECT_EQ(form->FindComponent("bUTTON1"), a);
        EXPECT_EQ(form->FindComponent("Inner"), nullptr); // only direct children
        EXPECT_EQ(form->FindComponent(""), nullptr);
        EXPECT_EQ(a->Owner(), form);
        EXPECT_THROW(form->Components(2), EListError);
        // The form frees its last component first: Edit1 goes, taking Inner with it, and then
        // Button1.
        delete form;
    }
    // Each destructor body runs before its owned components are freed.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"free Form1", "free Edit1", "free Inner", "free Button1"}));
}

TEST(Component, NamesAreValidatedAmongSiblings)
{
    TComponent owner(nullptr);
    TComponent a(nullptr), b(nullptr);
    owner.InsertComponent(&a);
    owner.InsertComponent(&b);
    a.SetName("Grid1");
    EXPECT_THROW(b.SetName("GRID1"), EComponentError);
    EXPECT_NO_THROW(a.SetName("grid1")); // renaming itself in another case is fine
    // A leading digit, a blank, a hyphen and a letter outside ASCII are each refused; an
    // underscore may lead, as "_x9" shows below.
    for (const char* bad : {"1abc", "a b", "a-b", "é"})
        EXPECT_THROW(b.SetName(bad), EComponentError) << bad;
    try {
        b.SetName("Grid1");
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named Grid1 already exists");
    }
    b.SetName("_x9");
    EXPECT_EQ(b.Name(), "_x9");
    // An owner deletes what it owns, and a and b are locals, so they are taken out before the
    // scope ends.
    owner.RemoveComponent(&a);
    owner.RemoveComponent(&b);
}

TEST(Component, FreeNotificationAcrossOwnersAndAmongSiblings)
{
    gEvents.clear();
    auto* form1 = new TProbe(nullptr, "Form1");
    auto* form2 = new TProbe(nullptr, "Form2");
    auto* list = new TProbe(form1, "List");
    auto* grid = new TProbe(form2, "Grid");
    auto* label = new TProbe(form2, "Label");
    grid->Watch(list);  // other owner: free notification
    label->Watch(grid); // same owner: heard through the owner

    // Grid belongs to another form and hears of this only because Watch asked for a free
    // notification.
    delete list;
    EXPECT_EQ(grid->Ref, nullptr);
    delete grid;
    EXPECT_EQ(label->Ref, nullptr);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"free List", "Grid hears List go", "free Grid", "Label hears Grid go"}));

    // A notification asked for and withdrawn is not delivered.
    auto* other = new TProbe(form1, "Other");
    label->Watch(other);
    label->RemoveFreeNotification(other);
    delete other;
    // Ref keeping its old value proves that nothing was delivered. The object is gone, so the
    // pointer is compared and not followed.
    EXPECT_EQ(label->Ref, other);
    delete form1;
    delete form2;
}

TEST(Component, InsertingMovesOwnershipAndRefusesCycles)
{
    TComponent first(nullptr), second(nullptr);
    auto* child = new TComponent(&first);
    child->SetName("Child");
    // The child leaves its first owner by itself; no RemoveComponent is needed before.
    second.InsertComponent(child);
    EXPECT_EQ(first.ComponentCount(), 0); // not owned twice
    EXPECT_EQ(child->Owner(), &second);
    // second owns child by now, so the reverse would close a ring in which each frees the other.
    EXPECT_THROW(child->InsertComponent(&second), EComponentError);
    EXPECT_THROW(child->InsertComponent(child), EComponentError);

    auto* clash = new TComponent(nullptr);
    clash->SetName("child");
    // Names among siblings are compared without case, so "child" clashes with "Child". The refused
    // component stays without an owner and the test has to delete it.
    EXPECT_THROW(second.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), nullptr);
    delete clash;
}

TEST(Component, DestroyingAndLoadingStates)
{
    TProbe form(nullptr, "Form");
    auto* child = new TProbe(&form, "Child");
    // Loading spreads from the form to what it owns, and EndLoading calls Loaded once on each of
    // the two.
    form.BeginLoading();
    EXPECT_TRUE(child->ComponentState().Contains(csLoading));
    form.EndLoading();
    EXPECT_EQ(form.LoadedCalls, 1);
    EXPECT_EQ(child->LoadedCalls, 1);
    EXPECT_FALSE(child->ComponentState().Contains(csDesigning));

    // Only marks the form and its child; nothing is freed yet, so the child can still be asked for
    // its state.
    form.Destroying();
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
}

TEST(ComponentRef, TurnsNullWhenItsComponentIsFreedAndListensToOneAtATime)
{
    auto first = std::make_unique<TComponent>(nullptr);
    auto second = std::make_unique<TComponent>(nullptr);
    {
        classes::TComponentRef<const TComponent> ref;
        ref = first.get();
        // Taking a new component ends the interest in the old one; otherwise freeing first would
        // clear a reference that now points to second.
        ref = second.get();
        first.reset();
        EXPECT_EQ(ref.get(), second.get()) << "the former component no longer counts";
        second.reset();
        EXPECT_EQ(ref.get(), nullptr);
    }
    // A reference freed before its component leaves nothing listening behind.
    auto third = std::make_unique<TComponent>(nullptr);
    {
        classes::TComponentRef<TComponent> ref;
        ref = third.get();
    }
    third.reset();
}
