package com.orvalis.test;

import com.orvalis.android.OrvalisNative;
import java.io.File;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/** The host activity: what the agent hub and the device utilities ask of it. Each call is noted in {@code calls}. */
public class GameActivity {
  public final List<String> calls = Collections.synchronizedList(new ArrayList<>());
  public final Map<String, Agent> agents = Collections.synchronizedMap(new HashMap<>());
  public String filesDir = "/data/user/0/com.orvalis.demo/files";
  public String protocolsJson = "{\"privacy\":\"https://www.orvalis.test/privacy\"}";
  public final Map<String, String> privacyInfo = new HashMap<>();
  private final ExecutorService uiThread = Executors.newSingleThreadExecutor(run -> new Thread(run, "ui"));

  public ClassLoader getClassLoader() {
    return GameActivity.class.getClassLoader();
  }

  /** Null for an agent class that the app does not have. */
  public Object getUnlinkAgent(String className) {
    calls.add("getUnlinkAgent(" + className + ")");
    try {
      return agents.computeIfAbsent(className, name -> {
        try {
          return (Agent) Class.forName(name).getConstructor().newInstance();
        } catch (ReflectiveOperationException missing) {
          return null;
        }
      });
    } catch (NullPointerException none) {
      return null;
    }
  }

  /** The SDK says that its agents exist, once the first scene has loaded. */
  public void announceAgents() {
    new Thread(() -> OrvalisNative.sendMessage("AgentHub", "recvAndroidAgentCreated", ""), "sdk").start();
  }

  public void callInitSdk() {
    calls.add("callInitSdk()");
    for (Agent agent : new ArrayList<>(agents.values())) {
      if (agent != null) agent.send("recvSdkInitSuccess", "");
    }
  }

  public String callGetChannelId() {
    return "11";
  }

  public String callGetChannelTag() {
    return "jvm";
  }

  public String callGetProduct() {
    return "demo";
  }

  public String callGetProtocolsJson() {
    calls.add("callGetProtocolsJson()");
    return protocolsJson;
  }

  public String callGetPrivacyJsonInfo(String key) {
    return privacyInfo.getOrDefault(key, "");
  }

  public void callShowPrivacy() {
    calls.add("callShowPrivacy()");
  }

  public boolean callCanShowExitDialog() {
    return true;
  }

  public void toast(String message) {
    calls.add("toast(" + message + ")");
  }

  public void callEnterServer(String record) {
    calls.add("callEnterServer(" + record + ")");
  }

  public File getFilesDir() {
    return new File(filesDir);
  }

  public static String getAndroidID() {
    return "a1b2c3d4e5f60718";
  }

  public void runOnUiThread(Runnable action) {
    uiThread.execute(action);
  }

  public void shutDown() {
    uiThread.shutdownNow();
  }
}
