#pragma once
// A one-shot network request whose outcome arrives as a stream: subscribers
// get the data (and, from RaiseOnSuccess, the completion) or the error. The
// request makes progress on the frame loop; nothing here blocks or spawns a
// thread. Dispose() ends every subscription and drops what is still to come.
#include "engine/reactive/Observable.h"

#include <memory>
#include <string>

namespace EventArchitecture {

template <class T>
class NetworkOperation {
 public:
  NetworkOperation() = default;
  virtual ~NetworkOperation() = default;
  NetworkOperation(const NetworkOperation&) = delete;
  NetworkOperation& operator=(const NetworkOperation&) = delete;

  // Starts the request.
  virtual void Process() = 0;

  engine::Subscription Subscribe(engine::Observer<T> observer) const {
    return requestSubject_ ? requestSubject_->Subscribe(std::move(observer)) : engine::Subscription{};
  }
  engine::Observable<T> AsObservable() const {
    return requestSubject_ ? requestSubject_->AsObservable() : engine::Observable<T>{};
  }

  virtual void Dispose() { requestSubject_.reset(); }
  bool IsDisposed() const { return !requestSubject_; }

  virtual std::string ToString() const = 0;

 protected:
  void RaiseOnSuccess(const T& data) {
    RaiseOnNext(data);
    if (requestSubject_) requestSubject_->OnCompleted();
  }
  // The stream ends with the error; nothing follows it.
  void RaiseOnFail(const engine::StreamError& error) {
    if (requestSubject_) requestSubject_->OnError(error);
    if (requestSubject_) requestSubject_->OnCompleted();
  }
  void RaiseOnNext(const T& data) {
    if (requestSubject_) requestSubject_->OnNext(data);
  }

 private:
  std::unique_ptr<engine::Subject<T>> requestSubject_ = std::make_unique<engine::Subject<T>>();
};

}  // namespace EventArchitecture
