package com.orvalis.logcollector;

import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.LinkedBlockingQueue;

/** Reads the system log on a thread of its own and hands each line to its listener. */
public class LogCollector {
  private static final List<LogCollector> started = new CopyOnWriteArrayList<>();
  private final BlockingQueue<String> lines = new LinkedBlockingQueue<>();
  private Thread reader;

  /** Writes a line to the system log. */
  public static void write(String line) {
    for (LogCollector collector : started) collector.lines.add(line);
  }

  public static int readers() {
    return started.size();
  }

  public boolean canReadFromLogcat() {
    return true;
  }

  public synchronized void Start(LogListener listener, String arguments) {
    Stop();
    reader = new Thread(() -> {
      try {
        while (true) listener.OnLogReceived(lines.take());
      } catch (InterruptedException stop) {
        // Stopped.
      }
    }, "logcat");
    reader.start();
    started.add(this);
  }

  public synchronized void Stop() {
    started.remove(this);
    if (reader == null) return;
    reader.interrupt();
    try {
      reader.join();
    } catch (InterruptedException stop) {
      Thread.currentThread().interrupt();
    }
    reader = null;
  }
}
