#pragma once

// The WinRT interfaces that the toast code of the Windows host uses, declared from their public
// documentation (the system offers them; no header of this toolchain does). As with the media
// interfaces, only the leading methods of each table, up to the last one called, are declared.
// Tests implement them to stand in for the system's toast manager.

#include "host/win32/win32_media_abi.h"

namespace tavrel::win32::toast_abi {

using media_abi::HString;
using media_abi::Inspectable;
using media_abi::VectorView;

// Windows.Foundation.DateTime: 100-nanosecond intervals since 1601-01-01 UTC.
struct DateTime {
  INT64 UniversalTime;
};

// Windows.Data.Xml.Dom.IXmlDocument: handed to the toast factories as it is.
inline constexpr IID kXmlDocumentIid = {0xf7f3a506, 0x1e87, 0x42d6, {0xbc, 0xfb, 0xb8, 0xc8, 0x09, 0xfa, 0x54, 0x94}};

// Windows.Data.Xml.Dom.IXmlDocumentIO (on an XmlDocument made with RoActivateInstance).
struct XmlDocumentIO : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE LoadXml(HString xml) = 0;
};
inline constexpr IID kXmlDocumentIOIid = {0x6cd0e74e, 0xee65, 0x4489, {0x9e, 0xbf, 0xca, 0x43, 0xe8, 0x7b, 0xa6, 0x37}};
inline constexpr const wchar_t* kXmlDocumentClass = L"Windows.Data.Xml.Dom.XmlDocument";

// Windows.UI.Notifications.IToastNotification: passed on as it is.
using ToastNotification = Inspectable;

// Windows.UI.Notifications.IToastNotification2: tag and group, which tell toasts apart (a toast
// with the tag and group of a shown one replaces it).
struct ToastNotification2 : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Tag(HString tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tag(HString* tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Group(HString group) = 0;
};
inline constexpr IID kToastNotification2Iid = {
    0x9dfb9fd1, 0x143a, 0x490e, {0x90, 0xbf, 0xb9, 0xfb, 0xa1, 0xd7, 0xf0, 0xdb}};

// Windows.UI.Notifications.IScheduledToastNotification.
struct ScheduledToastNotification : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Content(Inspectable** content) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DeliveryTime(DateTime* time) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnoozeInterval(Inspectable** interval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaximumSnoozeCount(UINT32* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Id(HString id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(HString* id) = 0;
};

// Windows.UI.Notifications.IToastNotifier.
struct ToastNotifier : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE Show(ToastNotification* toast) = 0;
  virtual HRESULT STDMETHODCALLTYPE Hide(ToastNotification* toast) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Setting(int* setting) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSchedule(ScheduledToastNotification* toast) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSchedule(ScheduledToastNotification* toast) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  GetScheduledToastNotifications(VectorView<ScheduledToastNotification*>** toasts) = 0;
};

// Windows.UI.Notifications.IToastNotificationHistory.
struct ToastNotificationHistory : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE RemoveGroup(HString group) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HString group, HString appId) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HString tag, HString group, HString appId) = 0;
};

// The static sides of Windows.UI.Notifications.ToastNotificationManager.
struct ToastNotificationManagerStatics : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(ToastNotifier** notifier) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HString appId, ToastNotifier** notifier) = 0;
};
inline constexpr IID kToastNotificationManagerStaticsIid = {
    0x50ac103f, 0xd235, 0x4598, {0xbb, 0xef, 0x98, 0xfe, 0x4d, 0x1a, 0x3a, 0xd4}};
struct ToastNotificationManagerStatics2 : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_History(ToastNotificationHistory** history) = 0;
};
inline constexpr IID kToastNotificationManagerStatics2Iid = {
    0x7ab93c52, 0x0e48, 0x4750, {0xba, 0x9d, 0x1a, 0x41, 0x13, 0x98, 0x18, 0x47}};
inline constexpr const wchar_t* kToastNotificationManagerClass = L"Windows.UI.Notifications.ToastNotificationManager";

// The factories of the two toast classes.
struct ToastNotificationFactory : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(Inspectable* content, ToastNotification** toast) = 0;
};
inline constexpr IID kToastNotificationFactoryIid = {
    0x04124b20, 0x82c6, 0x4229, {0xb1, 0x09, 0xfd, 0x9e, 0xd4, 0x66, 0x2b, 0x53}};
inline constexpr const wchar_t* kToastNotificationClass = L"Windows.UI.Notifications.ToastNotification";

struct ScheduledToastNotificationFactory : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE CreateScheduledToastNotification(Inspectable* content, DateTime deliveryTime,
                                                                     ScheduledToastNotification** toast) = 0;
};
inline constexpr IID kScheduledToastNotificationFactoryIid = {
    0xe7bed191, 0x0bb9, 0x4189, {0x83, 0x94, 0x31, 0x76, 0x1b, 0x47, 0x6f, 0xd7}};
inline constexpr const wchar_t* kScheduledToastNotificationClass =
    L"Windows.UI.Notifications.ScheduledToastNotification";

// How the toast code makes run-time objects (RoGetActivationFactory, RoActivateInstance); tests
// put fakes in their place, nullptr restores the system's.
using ActivationFactoryGetter = HRESULT(WINAPI*)(HString className, REFIID iid, void** factory);
using InstanceActivator = HRESULT(WINAPI*)(HString className, Inspectable** instance);
void SetRunTimeForTests(ActivationFactoryGetter factories, InstanceActivator instances);

}  // namespace tavrel::win32::toast_abi
