#pragma once
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/engine/LoopbackListener.h"

// A TLS server on an ephemeral port of 127.0.0.1 with a certificate of its own that no
// authority signed, made afresh when it starts: every handshake with a client that checks
// certificates fails. It counts the connections it accepted.
class LoopbackTlsServer {
  public:
    LoopbackTlsServer() {
        context_ = SSL_CTX_new(TLS_server_method());
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_set_pubkey(certificate, key);
        X509_sign(certificate, key, EVP_sha256());
        SSL_CTX_use_certificate(context_, certificate);
        SSL_CTX_use_PrivateKey(context_, key);
        X509_free(certificate);
        EVP_PKEY_free(key);

        listener_ = listenOnLoopback(port_);
        acceptor_ = std::thread([this] { acceptAll(); });
    }

    ~LoopbackTlsServer() {
        stop_ = true;
        acceptor_.join();
        close(listener_);
        SSL_CTX_free(context_);
    }

    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }

  private:
    void acceptAll() {
        while (!stop_) {
            if (!readableSoon(listener_)) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++connections_;
            // One at a time: the client gives up during the handshake.
            SSL* session = SSL_new(context_);
            SSL_set_fd(session, client);
            SSL_accept(session);
            SSL_free(session);
            close(client);
        }
    }

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
};
