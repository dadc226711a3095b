package com.orvalis.sdk.wrapper;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** The HTTP-DNS SDK's wrapper: answers from a table that the test fills, and notes the threads that ask. */
public final class AlipdnsWrapper {
  private AlipdnsWrapper() {}

  public static final Map<String, String> hosts = new ConcurrentHashMap<>();
  public static final List<String> askers = Collections.synchronizedList(new ArrayList<>());
  private static volatile String accessKeyId = "";
  private static volatile boolean enableIPv6;

  public static void list(String host, String addresses) {
    hosts.put(host, addresses);
  }

  public static void setAccessKeyId(String id) {
    accessKeyId = id;
  }

  public static String getAccessKeyId() {
    return accessKeyId;
  }

  public static void setEnableIPv6(boolean enable) {
    enableIPv6 = enable;
  }

  public static boolean isEnableIPv6() {
    return enableIPv6;
  }

  public static String getIPsV4ByHost(String host) {
    askers.add(Thread.currentThread().getName());
    return hosts.getOrDefault(host, "");
  }

  public static String getIpsByHost(String host) {
    return getIPsV4ByHost(host);
  }
}
