// FDragDropOperation: what a drag carries. A widget begins one from OnDragDetected with
// FReply::Handled().BeginDragDrop(Operation); while it runs the decorator (GetDefaultDecorator) follows the
// cursor, widgets under the cursor get OnDragEnter, OnDragOver and OnDragLeave, and on release the widget
// under the cursor gets OnDrop. Whatever happens, the operation's OnDrop(bDropWasHandled, ...) runs once at
// the end: bDropWasHandled is false when no widget took the drop or the drag was cancelled.
//
// Types: each operation class states its type with VASTREL_DRAG_DROP_TYPE(Class, Base), and IsOfType<T>
// asks the chain; a class may also override IsOfTypeImpl to answer for other names.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"
#include "UI/SlateEvents.h"

class SWidget;

#define VASTREL_DRAG_DROP_TYPE(ClassName, BaseName)                                                                \
public:                                                                                                            \
    static const FString& GetTypeId()                                                                              \
    {                                                                                                              \
        static const FString Id(#ClassName);                                                                       \
        return Id;                                                                                                 \
    }                                                                                                              \
    bool IsOfTypeImpl(const FString& Type) const override { return Type == GetTypeId() || BaseName::IsOfTypeImpl(Type); }

class FDragDropOperation : public std::enable_shared_from_this<FDragDropOperation>
{
public:
    static const FString& GetTypeId()
    {
        static const FString Id("FDragDropOperation");
        return Id;
    }

    FDragDropOperation() = default;
    virtual ~FDragDropOperation() = default;

    // --- creation
    // Builds the decorator; call once after the members are set, before the operation is handed to a reply.
    virtual void Construct();

    // --- type
    template <typename T> bool IsOfType() const { return IsOfTypeImpl(T::GetTypeId()); }
    virtual bool IsOfTypeImpl(const FString& Type) const { return Type == GetTypeId(); }

    // --- decorator
    // The widget drawn at the cursor; null draws nothing.
    virtual TSharedPtr<SWidget> GetDefaultDecorator() const { return nullptr; }
    const TSharedPtr<SWidget>& GetDecorator() const { return Decorator; }
    // From the cursor to the decorator's top-left corner, in slate units.
    FVector2D DecoratorOffset = FVector2D(12.0, 12.0);

    // --- lifecycle hooks
    // Every pointer move while dragging.
    virtual void OnDragged(const FDragDropEvent& Event) {}
    // Once at the end (see above).
    virtual void OnDrop(bool bDropWasHandled, const FPointerEvent& Event) {}

private:
    TSharedPtr<SWidget> Decorator;
};

// The base of the game's own operations.
class FGameDragDropOperation : public FDragDropOperation
{
    VASTREL_DRAG_DROP_TYPE(FGameDragDropOperation, FDragDropOperation)
};

template <typename T> TSharedPtr<T> FDragDropEvent::GetOperationAs() const
{
    return Operation && Operation->IsOfType<T>() ? std::static_pointer_cast<T>(Operation) : nullptr;
}
