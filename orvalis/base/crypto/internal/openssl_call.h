#pragma once

#include <cstddef>
#include <memory>

namespace Orvalis::crypto::detail {

template <auto Free>
struct Deleter {
  void operator()(auto* object) const { Free(object); }
};

/// Owns an OpenSSL object: `Owned<X509, X509_free>`.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

/// Spans the OpenSSL calls of one operation, and leaves the thread's error queue as it found it. TLS code on the same
/// thread would take an entry left there for a failure of its own.
class OpenSslCall {
 public:
  /// `failure` is the message of the `CryptoError` that the checks throw, and must outlive this object.
  explicit OpenSslCall(const char* failure);
  OpenSslCall(const OpenSslCall&) = delete;
  OpenSslCall& operator=(const OpenSslCall&) = delete;
  ~OpenSslCall();

  /// OpenSSL reports failure as zero or less, or as null.
  void Check(int status) const;
  template <class T>
  T* Check(T* object) const {
    Check(object != nullptr);
    return object;
  }

  /// A size as the `int` that OpenSSL takes; fails if it does not fit.
  int Length(std::size_t size) const;

 private:
  const char* failure_;
};

}  // namespace Orvalis::crypto::detail
