#include "framework/stream/stream.h"

namespace {

// The operation's result, or its zero value if there is no face.
template <class Face, class Result, class... Args>
Result Forward(Face* face, Result (Face::*operation)(Args...), Args... args) {
  return face ? (face->*operation)(args...) : Result{};
}

}  // namespace

int IBaseStream::Write(IBuffer* buffer, int length, int timeout) {
  return Forward(GetIOOperator(), &IIOOperatorImpl::Write, buffer, length, timeout);
}

int IBaseStream::WriteV(const BUFFER_ITEM* items, unsigned count, int timeout) {
  return Forward(GetIOOperator(), &IIOOperatorImpl::WriteV, items, count, timeout);
}

int IBaseStream::Read(IBuffer* buffer, int length, int timeout) {
  return Forward(GetIOOperator(), &IIOOperatorImpl::Read, buffer, length, timeout);
}

int IBaseStream::Peek(IBuffer* buffer, int length, int timeout) {
  return Forward(GetIOOperator(), &IIOOperatorImpl::Peek, buffer, length, timeout);
}

bool IBaseStream::Close() { return Forward(GetIOOperator(), &IIOOperatorImpl::Close); }

uint32_t IBaseStream::SetUserData(uint32_t value) {
  return Forward(GetUserDataImpl(), &IUserDataImpl::SetUserData, value);
}

uint32_t IBaseStream::GetUserData() { return Forward(GetUserDataImpl(), &IUserDataImpl::GetUserData); }

bool IBaseStream::IsOpen() { return Forward(GetStatusImpl(), &IStatusImpl::IsOpen); }

bool IBaseStream::IsClosed() { return Forward(GetStatusImpl(), &IStatusImpl::IsClosed); }

bool IBaseStream::IsConnected() { return Forward(GetStatusImpl(), &IStatusImpl::IsConnected); }

int IBaseStream::GetKind() {
  IStatusImpl* const status = GetStatusImpl();
  return status ? status->GetKind() : kUnknownKind;
}

std::string IBaseStream::GetLocalAddress() { return Forward(GetStatusImpl(), &IStatusImpl::GetLocalAddress); }

std::string IBaseStream::GetPeerAddress() { return Forward(GetStatusImpl(), &IStatusImpl::GetPeerAddress); }

bool IBaseStream::AddProperty(IReference* property) {
  return Forward(GetPropertyList(), &IPropertyList::Add, property);
}

bool IBaseStream::RemoveProperty(IReference* property) {
  return Forward(GetPropertyList(), &IPropertyList::Remove, property);
}

bool IBaseStream::ClearProperties() { return Forward(GetPropertyList(), &IPropertyList::Clear); }

IBaseStream::IBaseHandler* IBaseStream::SetHandler(IBaseHandler* handler) {
  return Forward(GetHandlerImpl(), &IHandlerImpl::SetHandler, handler);
}

IBaseStream::IBaseHandler* IBaseStream::GetHandler() { return Forward(GetHandlerImpl(), &IHandlerImpl::GetHandler); }
