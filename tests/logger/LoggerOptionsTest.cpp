#include "logger/LoggerOptions.h"
#include "logger/MqttUrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CLoggerOptionsResult Parse(std::vector<const char *> args) {
  args.insert(args.begin(), "tarvik-logger");
  return ParseLoggerOptions(static_cast<int>(args.size()), args.data());
}
} // namespace

TEST(LoggerOptions, DurationsTakeTheFourUnitsAndRefuseTheRest) {
  EXPECT_EQ(ParseDuration("30s"), 30.0);
  EXPECT_EQ(ParseDuration("10m"), 600.0);
  EXPECT_EQ(ParseDuration("2h"), 7200.0);
  EXPECT_EQ(ParseDuration("7d"), 7 * 86400.0);
  EXPECT_EQ(ParseDuration("1.5h"), 5400.0);
  EXPECT_EQ(ParseDuration("45"), 45.0);
  for (const char *bad : {"", "s", "0s", "-5s", "+5s", "5x", "5 m", "1e3s", "nan", "inf", "10mm", "1,5h"})
    EXPECT_FALSE(ParseDuration(bad)) << bad;
}

TEST(LoggerOptions, OnlyTheTenRatesAreAccepted) {
  EXPECT_EQ(ParseSamplingRate("0.1"), 0.1);
  EXPECT_EQ(ParseSamplingRate("1.0"), 1.0);
  EXPECT_EQ(ParseSamplingRate("10"), 10.0);
  for (const char *bad : {"0.3", "0", "-1", "1s", "", "0,5", "20", "0.15"})
    EXPECT_FALSE(ParseSamplingRate(bad)) << bad;
}

TEST(LoggerOptions, ValuesDefaultsAndUsageErrors) {
  auto r = Parse({});
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.options.dRate, 1.0);
  EXPECT_EQ(r.options.strOutput, "tarvik-%Y-%m-%d.txt");
  EXPECT_EQ(r.options.ePrint, CLoggerOptions::EPrint::None);

  r = Parse({"--device", "/dev/serial/by-id/x", "--rate=0.5", "--count", "20", "--print", "json", "--output",
             "a-%H.txt"});
  ASSERT_TRUE(r.Ok()) << r.strError;
  EXPECT_EQ(r.options.strDevice, "/dev/serial/by-id/x");
  EXPECT_EQ(r.options.dRate, 0.5);
  EXPECT_EQ(r.options.nCount, 20u);
  EXPECT_EQ(r.options.ePrint, CLoggerOptions::EPrint::Json);
  EXPECT_EQ(r.options.strOutput, "a-%H.txt");

  EXPECT_NE(Parse({"--rate", "0.3"}).strError.find("--rate must be one of"), std::string::npos);
  EXPECT_FALSE(Parse({"--rate"}).Ok());
  EXPECT_FALSE(Parse({"--count", "0"}).Ok());
  EXPECT_FALSE(Parse({"--count", "12x"}).Ok());
  EXPECT_FALSE(Parse({"--duration", "10m", "--count", "5"}).Ok());
  EXPECT_FALSE(Parse({"--print", "xml"}).Ok());
  EXPECT_FALSE(Parse({"--port-template", "/dev/ttyS"}).Ok());
  EXPECT_FALSE(Parse({"--output", ""}).Ok());
  EXPECT_FALSE(Parse({"--frobnicate"}).Ok());

  r = Parse({"--period", "5m", "--threshold=72.5", "--min-duration", "3", "--release", "0.5"});
  ASSERT_TRUE(r.Ok()) << r.strError;
  EXPECT_EQ(r.options.nPeriodSec, 300);
  EXPECT_EQ(r.options.dThreshold, 72.5);
  EXPECT_EQ(r.options.dMinDurationSec, 3.0);
  EXPECT_EQ(r.options.dReleaseSec, 0.5);
  for (std::vector<const char *> bad : {std::vector<const char *>{"--period", "10m"},
                                        {"--threshold", "-3"},
                                        {"--threshold", "8O"},
                                        {"--release", "2"},
                                        {"--threshold", "80", "--min-duration", "1,5"}})
    EXPECT_FALSE(Parse(bad).Ok()) << bad[0] << " " << bad[1];
  EXPECT_TRUE(Parse({"--help"}).options.bHelp);
}

TEST(MqttUrl, HostPortAndPrefix) {
  std::string err;
  auto u = ParseMqttUrl("mqtt://127.0.0.1:18830/site/meter1/", err);
  ASSERT_TRUE(u) << err;
  EXPECT_EQ(u->strHost, "127.0.0.1");
  EXPECT_EQ(u->nPort, 18830);
  EXPECT_EQ(u->strPrefix, "site/meter1");
  u = ParseMqttUrl("mqtt://broker/m", err);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->nPort, 1883);
  u = ParseMqttUrl("mqtt://[::1]:1884/m", err);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->strHost, "::1");
  EXPECT_EQ(u->nPort, 1884);
  for (const char *bad : {"http://h/m", "mqtt://h", "mqtt://h/", "mqtt://:1883/m", "mqtt://h:0/m",
                          "mqtt://h:99999/m", "mqtt://h:/m", "mqtt://h/a/#", "mqtt://h/+/x", "mqtt://[::1/m"})
    EXPECT_FALSE(ParseMqttUrl(bad, err)) << bad;
}

TEST(MqttUrl, TlsSchemeAndUserButNeverAPassword) {
  struct CCase {
    const char *url;
    bool bTls;
    int nPort;
    const char *user;
    const char *host;
  };
  for (const CCase &c : {CCase{"mqtts://broker/m", true, 8883, "", "broker"},
                         CCase{"mqtts://rel@broker:8884/m", true, 8884, "rel", "broker"},
                         CCase{"mqtt://rel@[::1]/m", false, 1883, "rel", "::1"}}) {
    std::string err;
    auto u = ParseMqttUrl(c.url, err);
    ASSERT_TRUE(u) << c.url << ": " << err;
    EXPECT_EQ(u->bTls, c.bTls) << c.url;
    EXPECT_EQ(u->nPort, c.nPort) << c.url;
    EXPECT_EQ(u->strUser, c.user) << c.url;
    EXPECT_EQ(u->strHost, c.host) << c.url;
  }
  std::string err;
  EXPECT_FALSE(ParseMqttUrl("mqtts://rel:s3cret@127.0.0.1:18840/site", err));
  EXPECT_EQ(err.find("s3cret"), std::string::npos) << err;
  EXPECT_NE(err.find("--mqtt-password-file"), std::string::npos) << err;
  EXPECT_FALSE(ParseMqttUrl("mqtt://@h/m", err));
  auto typo = Parse({"--mqtt-pasword=hunter22"});
  EXPECT_EQ(typo.strError, "unknown option --mqtt-pasword");
}

TEST(LoggerOptions, DiscoveryPrefixIsOptionalAndNeedsABroker) {
  auto r = Parse({"--mqtt", "mqtt://h/m", "--ha-discovery", "--rate", "1"});
  ASSERT_TRUE(r.Ok()) << r.strError;
  EXPECT_EQ(r.options.strHaDiscovery, "homeassistant");
  r = Parse({"--mqtt", "mqtt://h/m", "--ha-discovery", "ha"});
  EXPECT_EQ(r.options.strHaDiscovery, "ha");
  EXPECT_FALSE(Parse({"--ha-discovery"}).Ok());
  EXPECT_FALSE(Parse({"--mqtt", "mqtt://h/m", "--ha-discovery=a/#"}).Ok());
}
