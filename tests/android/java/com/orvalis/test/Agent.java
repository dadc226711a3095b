package com.orvalis.test;

import com.orvalis.android.OrvalisNative;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** What every native agent does: it is linked to a scene object, and answers by messages to it. */
public class Agent {
  public final List<String> calls = Collections.synchronizedList(new ArrayList<>());
  private volatile String path = "";

  public void callLinkAgent(String path, String params) {
    calls.add("callLinkAgent(" + path + ", " + params + ")");
    this.path = path;
  }

  public String callGetChannelId() {
    return "11";
  }

  public String path() {
    return path;
  }

  /** From a thread of the SDK's own, as a channel's SDK answers. */
  public void send(String method, String text) {
    Thread sender = new Thread(() -> OrvalisNative.sendMessage(path, method, text), "sdk");
    sender.start();
    try {
      sender.join();
    } catch (InterruptedException stop) {
      Thread.currentThread().interrupt();
    }
  }
}
