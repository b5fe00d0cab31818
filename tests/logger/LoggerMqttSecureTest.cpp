// A broker that wants a login over TLS, as a site's or a cloud broker does:
// a real mosquitto on 127.0.0.1 with a password file and a certificate
// from a throw-away authority made by the test.
#include "logger/MqttBroker.h"
#include "logger/TestPki.h"
#include "sim/PtyMeter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

const std::string kLogger = TARVIK_LOGGER_BIN;
const std::string kUser = "meter1";
const std::string kPassword = "s3cret-Pw.42";

struct CSecureSetup {
  CTempDir dir;
  CTestPki pki;
  bool bPki = pki.Make(dir.Path().string());
  CTestBroker broker{dir.Path().string(), pki.strServerCert, pki.strServerKey, pki.strCa, kUser, kPassword};
  CPtyMeter meter;

  std::string Url(const std::string &prefix) const {
    return "mqtts://" + kUser + "@127.0.0.1:" + std::to_string(broker.SecurePort()) + "/" + prefix;
  }
  std::string PasswordFile(const std::string &strPassword, mode_t mode = 0600) {
    std::string path = dir.File("pw-" + std::to_string(mode));
    Spit(path, strPassword + "\n");
    ::chmod(path.c_str(), mode);
    return path;
  }
  void Start() {
    ASSERT_TRUE(bPki);
    ASSERT_TRUE(broker.PasswdMade());
    ASSERT_TRUE(broker.Start());
    meter.WithSim([](CMeterSim &s) { s.SetLevelSource(CLevelSource::Sequence({61.5, 62.5})); });
    ASSERT_TRUE(meter.Start());
  }
};

std::size_t Count(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

std::string Cmdline(pid_t pid) {
  std::string s = Slurp("/proc/" + std::to_string(pid) + "/cmdline");
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

} // namespace

TEST(LoggerMqttSecure, PublishesOverTlsWithThePasswordFromTheFileOrTheEnvironment) {
  CSecureSetup s;
  s.Start();
  CTestSubscriber sub(s.broker.Port(), "site/tls/#");
  ASSERT_TRUE(WaitFor([&] { return sub.Subscriptions() > 0; }, std::chrono::seconds(10)));
  std::string path = s.dir.File("tls.txt");
  CChildProcess logger(s.dir.Path().string(),
                       {kLogger, "--device", s.meter.SlavePath(), "--rate", "0.2", "--output", path, "--mqtt",
                        s.Url("site/tls"), "--mqtt-password-file", s.PasswordFile(kPassword), "--mqtt-cafile",
                        s.pki.strCa});
  ASSERT_TRUE(WaitFor([&] { return sub.Messages("site/tls/level").size() >= 3; }, std::chrono::seconds(20)))
      << logger.Err() << s.broker.Log();
  EXPECT_EQ(Cmdline(logger.Pid()).find(kPassword), std::string::npos);
  logger.Signal(SIGTERM);
  ASSERT_EQ(logger.Wait(), 0) << logger.Err();
  EXPECT_NE(logger.Err().find("MQTT: connected to mqtts://127.0.0.1:" +
                              std::to_string(s.broker.SecurePort()) + " as " + kUser),
            std::string::npos)
      << logger.Err();
  EXPECT_EQ(logger.Err().find(kPassword), std::string::npos);
  EXPECT_EQ(sub.Messages("site/tls/status").back().strPayload, "offline");

  // The environment serves as well as the file; the password is not left in
  // the logger's environment for what it might start.
  ::setenv("TARVIK_MQTT_PASSWORD", kPassword.c_str(), 1);
  CChildProcess fromEnv(s.dir.Path().string(),
                        {kLogger, "--device", s.meter.SlavePath(), "--rate", "0.2", "--count", "3",
                         "--output", path, "--mqtt", s.Url("site/env"), "--mqtt-cafile", s.pki.strCa});
  ::unsetenv("TARVIK_MQTT_PASSWORD");
  CTestSubscriber envSub(s.broker.Port(), "site/env/#");
  ASSERT_EQ(fromEnv.Wait(), 0) << fromEnv.Err();
  EXPECT_NE(fromEnv.Err().find("MQTT: connected to mqtts://"), std::string::npos) << fromEnv.Err();
}

// The wrong password and a broker certificate from an unknown authority
// are each told once with the reason; the file is written meanwhile and the
// broker is not hammered (1, 4, 9 ... seconds between attempts).
TEST(LoggerMqttSecure, ARefusedLoginOrAnUntrustedBrokerIsToldOnceAndTheFileGoesOn) {
  CSecureSetup s;
  s.Start();
  struct CCase {
    std::string strPrefix, strPassword, strCa, strSaid;
  };
  const std::string strTlsFailed =
      "TLS with the broker mqtts://127.0.0.1:" + std::to_string(s.broker.SecurePort()) + " failed";
  // The last case gives no CA: the system's authorities know nothing of the test's.
  for (const CCase &c :
       {CCase{"site/badpw", "wrong-password", s.pki.strCa,
              "refused the login (Connection Refused: not authorised.)"},
        CCase{"site/badca", kPassword, s.pki.strOtherCa, strTlsFailed + " (certificate verify failed)"},
        CCase{"site/sysca", kPassword, "", strTlsFailed + " (certificate verify failed)"}}) {
    SCOPED_TRACE(c.strPrefix);
    std::string path = s.dir.File("refused.txt");
    std::remove(path.c_str());
    const std::size_t nConnectsBefore = Count(s.broker.Log(), "New connection from");
    std::vector<std::string> args = {kLogger,
                                     "--device",
                                     s.meter.SlavePath(),
                                     "--rate",
                                     "0.2",
                                     "--output",
                                     path,
                                     "--mqtt",
                                     s.Url(c.strPrefix),
                                     "--mqtt-password-file",
                                     s.PasswordFile(c.strPassword)};
    if (!c.strCa.empty())
      args.insert(args.end(), {"--mqtt-cafile", c.strCa});
    CChildProcess logger(s.dir.Path().string(), args);
    std::this_thread::sleep_for(std::chrono::seconds(7));
    logger.Signal(SIGTERM);
    ASSERT_EQ(logger.Wait(), 0) << logger.Err();
    const std::string err = logger.Err();
    EXPECT_EQ(Count(err, c.strSaid), 1u) << err;
    EXPECT_EQ(Count(err, "MQTT: "), 1u) << err;
    EXPECT_EQ(err.find(c.strPassword), std::string::npos);
    // Attempts at 0, 1 and 5 s; a fixed second apart it would be 7 or 8.
    auto connects = [&] { return Count(s.broker.Log(), "New connection from") - nConnectsBefore; };
    EXPECT_TRUE(WaitFor([&] { return connects() >= 2; }, std::chrono::seconds(5))) << s.broker.Log();
    const std::size_t nConnects = connects();
    EXPECT_LE(nConnects, 4u) << s.broker.Log();
    EXPECT_GE(Count(Slurp(path), "\n"), 15u); // 7 s at 0.2 s, less a slow start under load
  }
}

TEST(LoggerMqttSecure, PasswordsOnTheCommandLineOrInAnOpenFileAreRefused) {
  CTempDir dir;
  std::string openFile = dir.File("open-pw");
  Spit(openFile, "hunter22\n");
  ::chmod(openFile.c_str(), 0644);
  struct CCase {
    std::vector<std::string> args;
    std::string strSaid;
  };
  const std::vector<CCase> cases = {
      {{"--mqtt", "mqtt://rel:hunter22@127.0.0.1:18840/site"}, "a password does not belong in the URL"},
      {{"--mqtt", "mqtts://rel@127.0.0.1/site", "--mqtt-password-file", openFile}, "others may read it"},
      {{"--mqtt", "mqtt://127.0.0.1/site", "--mqtt-cafile", openFile}, "need an mqtts:// URL"},
      {{"--mqtt", "mqtts://rel@127.0.0.1/site", "--mqtt-cert", openFile},
       "--mqtt-cert and --mqtt-key go together"},
      {{"--mqtt", "mqtts://127.0.0.1/site", "--mqtt-password-file", dir.File("none")}, "No such file"},
      {{"--mqtt", "mqtts://127.0.0.1/site", "--mqtt-cafile", dir.File("ca.crt")},
       "--mqtt-cafile " + dir.File("ca.crt") + ": No such file"},
  };
  for (const CCase &c : cases) {
    std::vector<std::string> args = {kLogger, "--output", dir.File("x.txt")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CChildProcess logger(dir.Path().string(), args);
    EXPECT_EQ(logger.Wait(), 2) << c.strSaid;
    EXPECT_NE(logger.Err().find(c.strSaid), std::string::npos) << logger.Err();
    EXPECT_EQ(logger.Err().find("hunter22"), std::string::npos) << logger.Err();
  }
}

// A broker that admits clients by their certificate: the logger's own
// certificate and key let it in; without them it is told why it is not.
TEST(LoggerMqttSecure, AClientCertificateOpensABrokerThatAsksForOne) {
  CSecureSetup s;
  s.Start();
  const std::string strUrl = "mqtts://127.0.0.1:" + std::to_string(s.broker.CertPort()) + "/site/cert";
  CTestSubscriber sub(s.broker.Port(), "site/cert/#");
  ASSERT_TRUE(WaitFor([&] { return sub.Subscriptions() > 0; }, std::chrono::seconds(10)));
  CChildProcess with(s.dir.Path().string(),
                     {kLogger, "--device", s.meter.SlavePath(), "--rate", "0.2", "--count", "5", "--output",
                      s.dir.File("c.txt"), "--mqtt", strUrl, "--mqtt-cafile", s.pki.strCa, "--mqtt-cert",
                      s.pki.strClientCert, "--mqtt-key", s.pki.strClientKey});
  ASSERT_EQ(with.Wait(), 0) << with.Err();
  EXPECT_NE(with.Err().find("MQTT: connected to mqtts://127.0.0.1:" + std::to_string(s.broker.CertPort())),
            std::string::npos)
      << with.Err();
  EXPECT_TRUE(WaitFor([&] { return !sub.Messages("site/cert/level").empty(); }, std::chrono::seconds(10)));

  CChildProcess without(s.dir.Path().string(),
                        {kLogger, "--device", s.meter.SlavePath(), "--rate", "0.2", "--output",
                         s.dir.File("c.txt"), "--mqtt", strUrl, "--mqtt-cafile", s.pki.strCa});
  // TLS 1.3 tells a missing client certificate after the handshake, and a
  // broker quick to close may take its alert with it: either way the
  // certificate is named.
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::string err = without.Err();
        return err.find("certificate required") != std::string::npos ||
               err.find("asks for a client certificate") != std::string::npos;
      },
      std::chrono::seconds(10)))
      << without.Err();
  without.Signal(SIGTERM);
  EXPECT_EQ(without.Wait(), 0) << without.Err();
}
