// Building widget trees in code:
//
//   SNew(SBorder).BorderImage(&Brush).Padding(FMargin(18, 9))
//   [
//       SAssignNew(StatusText, STextBlock).Text(INVTEXT("...")).Font(FCoreStyle::GetDefaultFontStyle("Regular", 17))
//   ]
//   SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[ ... ] + SVerticalBox::Slot().FillHeight(1.0f)[ ... ]
//
// SNew(Type) starts the widget's FArguments; the argument calls chain on it; `[ ]` gives the default slot's
// content and `+ Slot()` adds slots. The whole expression yields TSharedRef<Type> (SAssignNew also stores it).
//
// A widget declares its arguments between WIDGET_BEGIN_ARGS and WIDGET_END_ARGS:
//   WIDGET_ARGUMENT(Type, Name, Default...)   a plain value
//   WIDGET_ATTRIBUTE(Type, Name, Default...)  a value or a bound function: .Name(value), .Name_Lambda(fn),
//                                             .Name(Object, &Class::ConstMethod)
//   WIDGET_EVENT(Delegate, Name)              a handler: .Name(fn), .Name_Lambda(fn), .Name(Object, &Class::Method)
//   WIDGET_DEFAULT_SLOT(Name)                 content given with [ ]
//   WIDGET_SLOTS(SlotType)                    slots given with +
// Every widget also takes the common arguments: Visibility, IsEnabled, ToolTipText, Tag, RenderTransform,
// RenderOpacity, Clipping. Pure layout widgets (boxes, overlays, scale and wrap boxes, spacers) are
// SelfHitTestInvisible by default, so empty layout space never catches the pointer; the rest are Visible. Object methods are bound weakly: once a UObject is destroyed or a shared widget is
// gone, the handler does nothing (an attribute keeps its last value).
#pragma once

#include "Core/Name.h"
#include "Core/Text.h"
#include "Object/Object.h"
#include "UI/Attribute.h"
#include "UI/RenderTransform.h"
#include "UI/SlateEnums.h"
#include "UI/Visibility.h"

#include <type_traits>

// A declaration is enough, since this header uses SWidget only inside shared pointers.
class SWidget;

namespace Vastrel::UI
{
// A callable that calls Method on Object while it lives: UObjects through a weak object pointer, objects
// that share themselves (widgets) through a weak shared pointer, anything else directly.
template <typename ObjectType, typename MethodType> auto BindWeak(ObjectType* Object, MethodType Method)
{
    // The kind of object is chosen at compile time, so a method call pays for a liveness check
    // just where the type supports one.
    if constexpr (std::is_base_of_v<UObject, ObjectType>)
    {
        // The call operator is a template, so one callable fits delegates of different signatures
        // as long as Method accepts their arguments.
        return [Weak = TWeakObjectPtr<ObjectType>(Object), Method]<typename... Args>(Args&&... Values) {
            using ResultType = decltype((std::declval<ObjectType&>().*Method)(std::forward<Args>(Values)...));
            if (ObjectType* Live = Weak.Get()) return (Live->*Method)(std::forward<Args>(Values)...);
            // With the object gone, a void method does nothing and another one yields a
            // value-initialized result, such as 0 for an int32 method. The result type must
            // therefore be default-constructible and cannot be a reference.
            if constexpr (!std::is_void_v<ResultType>) return ResultType();
        };
    }
    else if constexpr (requires { Object->weak_from_this(); })
    {
        return [Weak = Object->weak_from_this(), Object, Method]<typename... Args>(Args&&... Values) {
            using ResultType = decltype((std::declval<ObjectType&>().*Method)(std::forward<Args>(Values)...));
            // Live may point to a base class, the one that supplies weak_from_this, on which a
            // method of the derived class cannot be called. So the call goes through Object, while
            // Live proves that it exists and keeps it alive until the method returns.
            if (const auto Live = Weak.lock()) return (Object->*Method)(std::forward<Args>(Values)...);
            if constexpr (!std::is_void_v<ResultType>) return ResultType();
        };
    }
    else
    {
        // No liveness check is possible here: the object must outlive the callable and its copies.
        return [Object, Method]<typename... Args>(Args&&... Values) { return (Object->*Method)(std::forward<Args>(Values)...); };
    }
}
} // namespace Vastrel::UI

// Not a template, so that the one SWidget::BaseConstruct can take the arguments of different
// widget types. A member added here has no effect until BaseConstruct copies it.
struct FWidgetCommonArguments
{
    TAttribute<EVisibility> _Visibility = EVisibility::Visible;
    TAttribute<bool> _IsEnabled = true;
    TAttribute<FText> _ToolTipText;
    FName _Tag;
    // While unset, Paint uses the allotted geometry as it is.
    TOptional<FSlateRenderTransform> _RenderTransform;
    float _RenderOpacity = 1.0f;
    EWidgetClipping _Clipping = EWidgetClipping::Inherit;
};

// Derived is the widget's own FArguments. The setters return that type rather than this base, so
// common and widget-specific arguments can be chained in mixed order; when one is given twice, the
// later call wins.
template <typename Derived> struct TWidgetArguments : FWidgetCommonArguments
{
    // Takes a plain value too, which converts to an attribute.
    Derived& Visibility(TAttribute<EVisibility> In) { _Visibility = std::move(In); return Me(); }
    // Callables need this separate name, because TAttribute's converting constructor rejects types
    // that can be called without arguments.
    template <typename F> Derived& Visibility_Lambda(F&& Fn) { _Visibility = TAttribute<EVisibility>::Create(std::forward<F>(Fn)); return Me(); }
    template <typename O, typename M> Derived& Visibility(O* Object, M Method) { _Visibility = TAttribute<EVisibility>::Create(Vastrel::UI::BindWeak(Object, Method)); return Me(); }
    Derived& IsEnabled(TAttribute<bool> In) { _IsEnabled = std::move(In); return Me(); }
    template <typename F> Derived& IsEnabled_Lambda(F&& Fn) { _IsEnabled = TAttribute<bool>::Create(std::forward<F>(Fn)); return Me(); }
    Derived& ToolTipText(TAttribute<FText> In) { _ToolTipText = std::move(In); return Me(); }
    Derived& Tag(FName In) { _Tag = In; return Me(); }
    Derived& RenderTransform(const FSlateRenderTransform& In) { _RenderTransform = In; return Me(); }
    Derived& RenderOpacity(float In) { _RenderOpacity = In; return Me(); }
    Derived& Clipping(EWidgetClipping In) { _Clipping = In; return Me(); }

protected:
    // Valid because Derived inherits from TWidgetArguments<Derived>; another template argument
    // would make this cast undefined.
    Derived& Me() { return static_cast<Derived&>(*this); }
};

// Opens the FArguments struct and leaves it open for the argument macros that follow.
// WidgetArgsType gives those macros a fixed name for the type they return. The struct must be
// accessible from outside the widget, since SNew names it.
#define WIDGET_BEGIN_ARGS(WidgetType)                                                                              \
    struct FArguments : public TWidgetArguments<FArguments>                                                        \
    {                                                                                                              \
        using WidgetArgsType = FArguments;

// Supplies the brace and semicolon that close the struct opened by WIDGET_BEGIN_ARGS.
#define WIDGET_END_ARGS() };

// The default is variadic so that it may contain commas: WIDGET_ARGUMENT(FMargin, Padding, 8.0f,
// 5.0f) declares FMargin _Padding{8.0f, 5.0f}. Without a default the braces are empty and the
// member is value-initialized. Type itself cannot hold a bare comma, as the preprocessor would
// split it; use an alias there.
#define WIDGET_ARGUMENT(Type, Name, ...)                                                                           \
    Type _##Name{__VA_ARGS__};                                                                                     \
    WidgetArgsType& Name(Type InArg)                                                                               \
    {                                                                                                              \
        _##Name = std::move(InArg);                                                                                \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }

// The two setters called Name differ by argument count: one argument is a value or a ready
// attribute, two are an object and its method. Without a default the attribute starts unset, so
// Construct can use IsSet to tell an argument that was not given from one given with the default
// value.
#define WIDGET_ATTRIBUTE(Type, Name, ...)                                                                          \
    TAttribute<Type> _##Name{__VA_ARGS__};                                                                         \
    WidgetArgsType& Name(TAttribute<Type> InArg)                                                                   \
    {                                                                                                              \
        _##Name = std::move(InArg);                                                                                \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }                                                                                                              \
    template <typename FunctorType> WidgetArgsType& Name##_Lambda(FunctorType&& Functor)                           \
    {                                                                                                              \
        _##Name = TAttribute<Type>::Create(std::forward<FunctorType>(Functor));                                    \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }                                                                                                              \
    template <typename ObjectType, typename MethodType> WidgetArgsType& Name(ObjectType* Object, MethodType Method) \
    {                                                                                                              \
        _##Name = TAttribute<Type>::Create(Vastrel::UI::BindWeak(Object, Method));                                 \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }

// The member holds one delegate, so a second call replaces the first handler instead of adding to
// it. If the argument is not given, the delegate stays default-constructed, and the widget has to
// allow for that when it fires the event.
#define WIDGET_EVENT(DelegateType, Name)                                                                           \
    DelegateType _##Name;                                                                                          \
    WidgetArgsType& Name(DelegateType InDelegate)                                                                  \
    {                                                                                                              \
        _##Name = std::move(InDelegate);                                                                           \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }                                                                                                              \
    template <typename FunctorType> WidgetArgsType& Name##_Lambda(FunctorType&& Functor)                           \
    {                                                                                                              \
        _##Name = DelegateType(std::forward<FunctorType>(Functor));                                                \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }                                                                                                              \
    template <typename ObjectType, typename MethodType> WidgetArgsType& Name(ObjectType* Object, MethodType Method) \
    {                                                                                                              \
        _##Name = DelegateType(Vastrel::UI::BindWeak(Object, Method));                                             \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }

// The brackets are a postfix operator on the arguments, so the content is already stored when the
// widget is built. A second pair of brackets replaces the first content, and without brackets the
// pointer stays null.
#define WIDGET_DEFAULT_SLOT(Name)                                                                                  \
    TSharedPtr<SWidget> _##Name;                                                                                   \
    WidgetArgsType& operator[](const TSharedPtr<SWidget>& InContent)                                               \
    {                                                                                                              \
        _##Name = InContent;                                                                                       \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }

// Slots are copied in the order they are added, and Construct finds them in that order in _Slots.
// The + binds tighter than the <<= in SNew, so the slots join the arguments before the widget is
// made.
#define WIDGET_SLOTS(SlotType)                                                                                     \
    TArray<SlotType> _Slots;                                                                                       \
    WidgetArgsType& operator+(const SlotType& InSlot)                                                              \
    {                                                                                                              \
        _Slots.Add(InSlot);                                                                                        \
        return static_cast<WidgetArgsType&>(*this);                                                                \
    }

// Uses <<= because it binds more loosely than the calls, brackets and + that follow SNew:
// SNew(SBorder).Padding(4.0f) becomes TWidgetBuilder<SBorder>() <<=
// SBorder::FArguments().Padding(4.0f), and the right side is complete before the operator runs.
// Args is a temporary that ends with the full expression, so Construct must copy what it wants to
// keep.
template <typename WidgetType> struct TWidgetBuilder
{
    TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& Args) const
    {
        // The widget belongs to a shared pointer before it is set up, so BaseConstruct and
        // Construct can hand out weak or shared pointers to it, which its constructor cannot.
        TSharedRef<WidgetType> Widget = MakeShared<WidgetType>();
        // Comes before Construct, so that Construct sees the common settings and may override
        // them.
        Widget->BaseConstruct(Args);
        Widget->Construct(Args);
        return Widget;
    }
};

// TargetType is separate from WidgetType so that the target may be another pointer type that
// accepts the widget, such as a shared pointer to a base class.
template <typename WidgetType, typename TargetType> struct TWidgetAssigner
{
    TargetType& Target;
    TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& Args) const
    {
        TSharedRef<WidgetType> Widget = TWidgetBuilder<WidgetType>() <<= Args;
        // Stored after Construct has returned, so code running inside Construct still sees the
        // target's old value. Widgets nested in brackets are built earlier, as part of Args, so
        // their targets are set by the time the outer Construct runs.
        Target = Widget;
        return Widget;
    }
};

// A function so that TargetType is deduced from the variable, while the widget type is named by
// the macro.
template <typename WidgetType, typename TargetType> TWidgetAssigner<WidgetType, TargetType> MakeWidgetAssigner(TargetType& Target)
{
    return TWidgetAssigner<WidgetType, TargetType>{Target};
}

// Variadic so that a widget type with commas in its template arguments stays whole. The macro ends
// in a fresh FArguments, to which the chained calls then apply; typename lets it work with a type
// that depends on a template parameter.
#define SNew(...) TWidgetBuilder<__VA_ARGS__>() <<= typename __VA_ARGS__::FArguments()
// Target must be an lvalue and hold no bare comma, since the first comma ends it.
#define SAssignNew(Target, ...) MakeWidgetAssigner<__VA_ARGS__>(Target) <<= typename __VA_ARGS__::FArguments()
